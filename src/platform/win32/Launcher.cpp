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

} // namespace

// The path goes to the shell as the file to open, one literal string: no command line is
// built from it, so blanks, quotes and the like stay part of the name.
bool OpenDocument(const std::string& pathOrUrl) {
    if (pathOrUrl.empty())
        return false;
    InitialiseComForTheShell();
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", Widen(pathOrUrl).c_str(), nullptr,
                                             nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

} // namespace zelk::platform
