#!/usr/bin/env python3
"""Prints the titles of the windows GNOME Shell manages, one a line, with how each client
reaches the shell (wayland or x11), tab-separated. GNOME answers this question only to its
desktop portal, so the script takes the portal's name on the (private) session bus first.
    gnome-windows.py
"""
import sys

import dbus

PORTAL_NAME = "org.freedesktop.impl.portal.desktop.gtk"
CLIENT_TYPES = {0: "wayland", 1: "x11"}


def main():
    bus = dbus.SessionBus()
    bus.request_name(PORTAL_NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    shell = bus.get_object("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect")
    windows = shell.GetWindows(dbus_interface="org.gnome.Shell.Introspect")
    for properties in windows.values():
        title = properties.get("title", "")
        client = CLIENT_TYPES.get(int(properties.get("client-type", -1)), "unknown")
        print(f"{title}\t{client}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
