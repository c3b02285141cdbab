#pragma once

// After a load, sections whose names match (ignoring case) are merged so that names are
// unique again. Of each pair the section nearer the start of the document is kept and the
// other dropped; a handler may move lines between the two first, or swap the roles.

#include "uBigIni.h"

class TSectionList;

namespace zelk::storage {

// True when any section was dropped.
bool MergeDuplicateSections(TSectionList& sections, const TDuplicateSectionHandler& handler);

} // namespace zelk::storage
