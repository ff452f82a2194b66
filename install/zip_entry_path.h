#pragma once

#include <string>
#include <string_view>

// Where a zip entry is written, relative to the folder it is extracted into. Leading drive
// prefixes ("C:") and separators are dropped, and so is everything up to the last parent-folder
// step, so no name reaches outside that folder, however it is made. "\" separates folders as "/"
// does (archives made on the program's platform of origin use it). The result uses "/" and holds
// no empty, "." or ".." part; it is empty when nothing of the name is left.
std::string ExtractionPathOf(std::string_view entryName);
