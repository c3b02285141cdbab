#pragma once

#include "BenchReport.h"
#include "IniPeer.h"

namespace zelk::bench {

// Saves a copy of the corpus's file through the peer with the changed value and compares
// the result with the generated file in which only that value differs.
SaveVerdict checkSave(IniPeer& peer, const CorpusFile& file);

// Where and how saved differs from expected.
SaveVerdict compareSaved(const std::string& expected, const std::string& saved);

} // namespace zelk::bench
