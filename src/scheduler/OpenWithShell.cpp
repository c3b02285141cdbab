/*
 * Turns away empty text itself and leaves everything else to OpenDocument.
 */
#include "OpenWithShell.h"

#include "Launcher.h"

bool OpenWithShell(const std::string& text) {
    if (text.empty())
        return false;
    return zelk::platform::OpenDocument(text);
}
