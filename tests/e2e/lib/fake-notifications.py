#!/usr/bin/env python3
"""A desktop notification service for the end-to-end tests: it takes the well-known name
org.freedesktop.Notifications on the session bus and writes every message it is asked to
show to a file, one line each, tab-separated: the application name, the summary, the body, and
the picture sent with it in the "image-data" hint as WIDTHxHEIGHT ("none" without one,
"broken" when its bytes do not fill the size it gives, "blank" when every pixel is clear). The number of every message taken back goes to CLOSED, one
a line.
    fake-notifications.py FILE CLOSED
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"


def picture_of(hints):
    if "image-data" not in hints:
        return "none"
    width, height, row_length, alpha, bits, samples, data = hints["image-data"]
    whole = (
        width > 0
        and height > 0
        and bits == 8
        and samples == (4 if alpha else 3)
        and row_length >= width * samples
        and len(data) == row_length * height
    )
    if not whole:
        return "broken"
    if alpha and not any(data[index] for index in range(3, len(data), 4)):
        return "blank"
    return f"{width}x{height}"


class Notifications(dbus.service.Object):
    def __init__(self, bus, record, closed):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.record = record
        self.closed = closed
        self.last_id = 0

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        with open(self.record, "a", encoding="utf-8") as record:
            record.write(f"{app_name}\t{summary}\t{body}\t{picture_of(hints)}\n")
        return self.last_id

    @dbus.service.method(INTERFACE, out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(INTERFACE, out_signature="ssss")
    def GetServerInformation(self):
        return ("fake-notifications", "zelkTask tests", "1", "1.2")

    @dbus.service.method(INTERFACE, in_signature="u")
    def CloseNotification(self, notification_id):
        with open(self.closed, "a", encoding="utf-8") as closed:
            closed.write(f"{notification_id}\n")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    service = Notifications(bus, sys.argv[1], sys.argv[2])
    name = dbus.service.BusName(INTERFACE, bus, do_not_queue=True)
    GLib.MainLoop().run()
    del service, name


if __name__ == "__main__":
    main()
