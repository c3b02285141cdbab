#pragma once

// The file dialog of the Add command: several existing files at once, in a detail view, with
// the program's own script types offered first.

class QFileDialog;
class QWidget;

QFileDialog* CreateAddFilesDialog(QWidget* parent);
