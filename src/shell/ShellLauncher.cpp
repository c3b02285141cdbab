/*
 * Drops empty text before it reaches the platform's OpenDocument, and keeps one shared launcher.
 */
#include "ShellLauncher.h"

#include "Launcher.h"

bool ShellLauncher::OpenWithShell(const std::string& text) {
    if (text.empty())
        return false;
    return zelk::platform::OpenDocument(text);
}

ShellLauncher& DesktopShell() {
    static ShellLauncher desktop;
    return desktop;
}
