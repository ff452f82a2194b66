#include "app/update_apply.h"

void ApplyUpdate(const std::string&) {}
