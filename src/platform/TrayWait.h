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

// True while a StatusNotifierItem tray is on its way: its watcher is on the session bus, so the
// desktop's tray is starting and the icon is about to be taken. A watcher alone does not show
// the icon (Plasma's starts before any panel, and says a host is there), so this only tells
// that one is to be expected.
bool TrayOnItsWay();

// True when the program's shown tray icon is a StatusNotifierItem: Qt serves it on the session
// bus from a connection named after the item (org.kde.StatusNotifierItem-PID-N). Such a tray
// sends no double click. False for an XEmbed tray and for the Windows tray.
bool IconIsStatusNotifierItem();

} // namespace zelk::platform
