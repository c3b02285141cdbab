#include "TerminationSignals.h"

#include <QTimer>

#include <csignal>
#include <stdexcept>

#include <windows.h>

namespace zelk::platform {

namespace {

constexpr wchar_t kWindowClass[] = L"zelkTask.SessionEnd";

// The one object that reports, for the window procedure, which has no other way to reach it.
TerminationSignals* receiver = nullptr;
bool delivering = false;
bool endedEarly = false;

// Only a top-level window hears the end of the session; a message-only window does not.
LRESULT CALLBACK sessionWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != FALSE && receiver != nullptr) {
            if (delivering)
                emit receiver->Received(SIGTERM);
            else
                endedEarly = true;
        }
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

struct TerminationSignals::Listener {
    HWND window = nullptr;
};

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent), listener_(std::make_unique<Listener>()) {
    if (receiver != nullptr)
        throw std::logic_error("the end of the session is heard by one object at a time");
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = sessionWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassW(&windowClass);
    // Never shown: it exists to be told that the session ends.
    listener_->window = ::CreateWindowExW(0, kWindowClass, L"zelkTask", WS_OVERLAPPED, 0, 0, 0, 0,
                                          nullptr, nullptr, instance, nullptr);
    receiver = this;
}

TerminationSignals::~TerminationSignals() {
    if (listener_->window != nullptr)
        ::DestroyWindow(listener_->window);
    ::UnregisterClassW(kWindowClass, ::GetModuleHandleW(nullptr));
    receiver = nullptr;
    delivering = false;
    endedEarly = false;
}

void TerminationSignals::Deliver() {
    if (delivering)
        return;
    delivering = true;
    if (endedEarly)
        QTimer::singleShot(0, this, [this] { emit Received(SIGTERM); });
}

} // namespace zelk::platform
