#pragma once

#include <string>

namespace zelk::platform {

// Opens a file or a web address the way the desktop would on a double click:
// - an executable regular file is started directly, argv = { path }, no shell;
// - a URL or any other existing file goes to the desktop's default handler;
// - empty text or a missing file launches nothing.
// Never waits for what it started and leaves no zombie. True only when the start succeeded.
bool OpenDocument(const std::string& pathOrUrl);

} // namespace zelk::platform
