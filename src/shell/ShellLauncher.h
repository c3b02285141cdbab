#pragma once

#include <string>

// The one way the program launches anything: task entries, file watch actions, the editors'
// commands that run an entry at once and the about boxes' links. The tray window receives one
// and hands it to the dialogs it opens, so a test can give them a launcher that only records.
class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;

    // Opens the file or address as the desktop would on a double click, without waiting for
    // it. True when the desktop accepted it; empty text launches nothing.
    virtual bool OpenWithShell(const std::string& text);
};

// The launcher that really starts programs and opens documents.
ShellLauncher& DesktopShell();
