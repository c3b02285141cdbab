#pragma once

// The moment the program may ask Qt about the desktop's tray. Qt decides once per process, at
// the first question about the tray (is one there, or the making of a tray icon), whether a
// StatusNotifierItem tray is on the session bus, and keeps that answer. On X11 it falls back to
// an XEmbed tray, which takes the icon whenever it starts; elsewhere (Wayland) nothing follows,
// so an icon made before the tray came would never show. Where that is so, the question waits
// until a StatusNotifierItem watcher with a host is on the bus.

#include <functional>

class QObject;

namespace zelk::platform {

// Calls `ready` once: at once where Qt may be asked now, otherwise when the tray comes (never,
// if it never does). Nothing is called after `context` is gone.
void WhenTrayMayBeAsked(QObject* context, std::function<void()> ready);

} // namespace zelk::platform
