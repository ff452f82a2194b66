#include "gamehost/game_host.h"

bool StartGameHost(std::int32_t, const std::string&) { return false; }
