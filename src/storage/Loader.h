#pragma once

// Reads an INI-style file and appends its sections, in file order, to a section list. Every
// header starts a new section, even one whose name is already there; merging duplicates is
// the caller's next step.

#include <cstdint>
#include <string>

#include "LineOptions.h"

class TSectionList;

namespace zelk::storage {

// False when no file of that name exists (nothing is appended then). Throws
// std::system_error when the file exists but cannot be read.
bool loadDocument(const std::string& path, const LoaderOptions& options, std::int32_t bufferSize,
                  TSectionList& sections);

} // namespace zelk::storage
