#pragma once

// A file name edit: a line edit for typing a path, with a browse button beside it that opens
// a file-open dialog and puts the full path of the chosen file into the edit.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

class QLineEdit;
class QToolButton;

class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    // Whatever the edit holds, typed or chosen.
    QString FileName() const;
    void SetFileName(const QString& fileName);
    // The path's bytes: those given, as long as the text shown for them is left alone (a Linux
    // path need not be UTF-8, and its text on screen cannot hold every byte); else the file
    // system's encoding of the text.
    std::string FileBytes() const;
    void SetFileBytes(const std::string& bytes);

    // The browse dialog's title and its filter entries in Qt's form ("Any File (*)"); the
    // first entry is the one chosen when the dialog opens.
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }
    void SetFilters(const QStringList& filters) { filters_ = filters; }
    QString DialogTitle() const { return dialogTitle_; }
    QStringList Filters() const { return filters_; }

    // What the edit and its browse button are called, to a screen reader and in the button's
    // tool tip: the name of the field, and what the button chooses.
    void SetAccessibleNames(const QString& field, const QString& browse);

    QLineEdit* Edit() const { return edit_; }
    QToolButton* BrowseButton() const { return button_; }

private:
    void Browse();

    QLineEdit* edit_;
    QToolButton* button_;
    QString dialogTitle_;
    QStringList filters_;
    std::optional<std::string> givenBytes_;
    QString givenText_;
};
