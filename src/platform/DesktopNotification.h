#pragma once

// A message in the desktop's notification service, for a program that has no tray icon to
// show one from. It is sent without waiting for the service; failed runs later, on the event
// loop, when no service takes the message (or at once when the system has none), and shown
// when it does, with the number the service gave the message.

#include <QString>

#include <functional>

namespace zelk::platform {

void ShowDesktopNotification(const QString& summary, const QString& body,
                             std::function<void()> failed,
                             std::function<void(unsigned id)> shown = nullptr);

// Takes back the message the service numbered `id`: off the screen and out of its list.
void CloseDesktopNotification(unsigned id);

} // namespace zelk::platform
