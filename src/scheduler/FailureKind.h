#pragma once

// The kinds of work whose failures the tray tells. Failures of one kind are one run until the
// same kind of work succeeds again, whichever part of the program met them: the events and
// the file watch read and write the same configuration file, and launch files alike.
enum class FailureKind {
    ReadSettings, // reading the configuration file
    SaveSettings, // writing it
    RunFiles,     // handing a task or an action file to the desktop
    ShowWindow,   // opening a window from the tray
    WatchFiles,   // a file watch round as a whole
};
