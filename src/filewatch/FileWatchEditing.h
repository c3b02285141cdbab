#pragma once

// The tray menu's "File Watch": the editor of the file watch list on the configuration file.

#include <QPointer>

#include <string>

class QDialog;
class QWidget;
class ShellLauncher;

// Loads the stored entries into the file watch editor and shows it. OK stores its rows into
// the file as it is at that moment, replacing only the file watch list (a row the user left
// alone keeps any stamp the monitor stored meanwhile); Cancel stores nothing. A file that
// cannot be read or written is reported in a message box and nothing stored is lost; after a
// failed store the editor stays open. While the editor is open (open points at it), another
// call raises it instead of opening a second one.
void EditFileWatch(QWidget* owner, const std::string& configFile, ShellLauncher& launcher,
                   QPointer<QDialog>& open);
