#pragma once

#include <string>

// The one way the program launches anything: task entries, file watch actions, the editors'
// commands and the about boxes' links. True when the desktop accepted the request.
bool OpenWithShell(const std::string& text);
