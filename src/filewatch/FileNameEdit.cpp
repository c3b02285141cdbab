/*
 * Joins a line edit and a browse button into one widget that gives out its path as text or as
 * bytes. Bytes handed in are kept together with the text decoded from them, and a later read of
 * the bytes compares that text with what the edit holds. Typing changes only the text, while a
 * file chosen in the dialog goes through SetFileName, which also drops the kept bytes.
 */
#include "FileNameEdit.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int kButtonWidth = 23;

} // namespace

FileNameEdit::FileNameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    edit_->setObjectName(QStringLiteral("edit"));
    button_->setObjectName(QStringLiteral("browse"));
    button_->setText(QStringLiteral("…"));
    button_->setAccessibleName(tr("Browse"));
    button_->setAutoRaise(true);
    button_->setFixedWidth(kButtonWidth);
    // Reachable with Tab, so a file can be chosen without the mouse.
    button_->setFocusPolicy(Qt::TabFocus);
    // Focus given to the widget as a whole lands in the line edit.
    setFocusProxy(edit_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, &FileNameEdit::Browse);
}

QString FileNameEdit::FileName() const {
    return edit_->text();
}

void FileNameEdit::SetFileName(const QString& fileName) {
    givenBytes_.reset();
    edit_->setText(fileName);
}

std::string FileNameEdit::FileBytes() const {
    // Comparing texts, not tracking edits, means that a change typed and then undone brings the
    // given bytes back.
    if (givenBytes_ && edit_->text() == givenText_)
        return *givenBytes_;
    return QFile::encodeName(edit_->text()).toStdString();
}

void FileNameEdit::SetFileBytes(const std::string& bytes) {
    const QString text =
        QString::fromUtf8(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Must come before the two assignments: SetFileName resets givenBytes_ and would discard the
    // bytes just stored.
    SetFileName(text);
    givenBytes_ = bytes;
    givenText_ = text;
}

void FileNameEdit::SetAccessibleNames(const QString& field, const QString& browse) {
    edit_->setAccessibleName(field);
    button_->setAccessibleName(browse);
    button_->setToolTip(browse);
}

void FileNameEdit::Browse() {
    QFileDialog dialog(this, dialogTitle_);
    dialog.setObjectName(QStringLiteral("browseDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A watched file may not exist yet: its name can be typed in the dialog.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters_);
    if (!filters_.isEmpty())
        dialog.selectNameFilter(filters_.first());
    const QString current = FileName();
    if (!current.isEmpty()) {
        // A relative name is resolved against the process's working directory.
        dialog.setDirectory(QFileInfo(current).absolutePath());
        dialog.selectFile(current);
    }
    // Cancelling leaves both the text and any kept bytes as they were.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetFileName(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    edit_->setFocus();
}
