#pragma once

// The file watch item editor: the watched file and the action file of one entry. Its callers
// fill both edits and read them back after OK.

#include <QDialog>

class FileNameEdit;
class QDialogButtonBox;
class QFrame;
class QLabel;

class TfrmDLGFileWatchItem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGFileWatchItem(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    FileNameEdit* feWatchFile = nullptr;
    FileNameEdit* feActionFile = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // OK keeps the dialog open while a name holds something the configuration file cannot
    // keep in an entry: a line break or the field mark "|".
    void accept() override;
};
