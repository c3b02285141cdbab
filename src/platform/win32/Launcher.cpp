#include "Launcher.h"

#include "WideText.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace zelk::platform {

namespace {

// The shell may hand a file to a handler that is a COM object, so COM is set up on the
// thread that launches, once, as the shell asks for.
void InitialiseComForTheShell() {
    thread_local const HRESULT initialised =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<void>(initialised);
}

// Values above 32 mean success; anything else is an error code of the old shell calls.
constexpr INT_PTR kLastShellError = 32;

bool isAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// A scheme of at least two characters followed by a colon ("https:", "mailto:"); "c:" is a
// drive.
bool isUrl(std::wstring_view text) {
    const auto colon = text.find(L':');
    if (colon == std::wstring_view::npos || colon < 2 || !isAsciiLetter(text.front()))
        return false;
    for (const wchar_t c : text.substr(1, colon - 1)) {
        if (!isAsciiLetter(c) && !(c >= L'0' && c <= L'9') && c != L'+' && c != L'-' && c != L'.')
            return false;
    }
    return true;
}

} // namespace

// The path goes to the shell as the file to open, one literal string: no command line is
// built from it, so blanks, quotes and the like stay part of the name. A missing file is not
// handed on: the shell would answer it with a message box that waits for the user.
bool OpenDocument(const std::string& pathOrUrl) {
    const std::wstring target = Widen(pathOrUrl);
    if (target.empty() ||
        (!isUrl(target) && ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES))
        return false;
    InitialiseComForTheShell();
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

} // namespace zelk::platform
