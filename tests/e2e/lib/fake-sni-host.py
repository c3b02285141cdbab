#!/usr/bin/env python3
"""A StatusNotifierItem host for the end-to-end tests that draws nothing: it takes a host's
name on the session bus, registers it with the watcher and stays until it is ended, so the
watcher reports a host as a desktop's tray does.
    fake-sni-host.py
"""
import os

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = f"org.kde.StatusNotifierHost-{os.getpid()}"
    bus.request_name(name)
    watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher")
    watcher.RegisterStatusNotifierHost(name, dbus_interface=WATCHER)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
