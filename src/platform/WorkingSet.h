#pragma once

namespace zelk::platform {

// Gives back the memory pages that the program can have again at no more than the cost of a
// page fault: the read-only code and data of every loaded library and of the program itself
// (they stay in the system's file cache and come back on first use) and the free part of the
// heap. What the program has written is never touched.
//
// Worth calling once the program comes to rest after a burst of work (start-up, an event run,
// the tray menu), because a resting program that wakes twice a second pays for every page it
// keeps mapped on hosts whose memory management is virtualised in software.
void TrimWorkingSet();

} // namespace zelk::platform
