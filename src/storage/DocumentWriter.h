#pragma once

// The file form of a document: for each section that has lines, "[" name "]", its lines and
// one empty line, every line ended by CR LF, no byte-order mark.

#include <cstdint>
#include <string>

#include "uBigIni.h"

class TSectionList;

namespace zelk::storage {

// Replaces the file at path as a whole (the old file stays intact when this throws
// std::system_error).
void writeDocument(const TSectionList& sections, const std::string& path, std::int32_t bufferSize);

// Appends the lines writeDocument would write, without line ends.
void appendDocumentLines(const TSectionList& sections, TStringList& target);

} // namespace zelk::storage
