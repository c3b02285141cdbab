#pragma once

// Shared ground of the schedule editor suites: a private configuration file, a launcher that
// only records, and the moves a user makes in the dialog.

#include "ModalAnswer.h"
#include "QtPrinters.h"
#include "ShellLauncher.h"
#include "TempDir.h"
#include "uDLGSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class RecordingLauncher : public ShellLauncher {
public:
    bool OpenWithShell(const std::string& text) override {
        opened.push_back(text);
        return true;
    }
    std::vector<std::string> opened;
};

// A numbered list section as the program writes it.
inline std::string Section(const std::string& name, const std::vector<std::string>& entries) {
    std::string text = "[" + name + "]\r\nCount=" + std::to_string(entries.size()) + "\r\n";
    for (std::size_t index = 0; index < entries.size(); ++index)
        text += std::to_string(index + 1) + "=" + entries[index] + "\r\n";
    return text + "\r\n";
}

// The text of every row, in order.
inline QStringList Rows(const TfrmDLGSettings& form) {
    QStringList rows;
    for (int index = 0; index < form.lbTasks->count(); ++index)
        rows.append(form.lbTasks->item(index)->text());
    return rows;
}

inline QStringList AsRows(const std::vector<std::string>& entries) {
    QStringList rows;
    for (const std::string& entry : entries)
        rows.append(QString::fromStdString(entry));
    return rows;
}

inline QTreeWidgetItem* Node(const TfrmDLGSettings& form, const QString& text) {
    const auto found = form.tvSelector->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// A left click on the node, as the mouse gives it.
inline void ClickNode(TfrmDLGSettings& form, const QString& text) {
    QTreeWidgetItem* node = Node(form, text);
    ASSERT_NE(node, nullptr) << "no node " << text.toStdString();
    const QPoint centre = form.tvSelector->visualItemRect(node).center();
    QTest::mouseClick(form.tvSelector->viewport(), Qt::LeftButton, {}, centre);
}

inline QString MarkedNode(const TfrmDLGSettings& form) {
    const QTreeWidgetItem* node = form.tvSelector->currentItem();
    return node && node->isSelected() ? node->text(0) : QString();
}

// Selects exactly `selected` and puts the focus on `current` without changing the selection.
// The focus is set last: a row selected from outside while the current row is not selected
// becomes the current one, as a screen reader's selection does.
inline void Choose(TfrmDLGSettings& form, std::initializer_list<int> selected, int current) {
    form.lbTasks->clearSelection();
    for (const int row : selected)
        form.lbTasks->item(row)->setSelected(true);
    form.lbTasks->setCurrentRow(current, QItemSelectionModel::NoUpdate);
}

using Answer = std::function<void(QWidget*)>;

// Answers the modal windows that open one after the other, each with its own answer.
inline void AnswerInTurn(std::vector<Answer> answers) {
    if (answers.empty())
        return;
    Answer first = std::move(answers.front());
    answers.erase(answers.begin());
    WhenModalOpens([first = std::move(first), rest = std::move(answers)](QWidget* modal) mutable {
        // Waits for a window other than this one, so it is set up before this one closes.
        AnswerInTurn(std::move(rest));
        first(modal);
    });
}

// Answers a question as AnswerOpenQuestion does.
inline Answer Question(int result, QString* asked = nullptr) {
    return [result, asked](QWidget* modal) { AnswerOpenQuestion(modal, result, asked); };
}

// Selects the files in the file dialog's list, as clicks with Ctrl held would; waits until the
// dialog has read their folder.
inline void PickInFileList(QFileDialog& dialog, const QStringList& files) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_TRUE(model && view);
    dialog.setDirectory(QFileInfo(files.value(0)).absolutePath());
    QElapsedTimer waited;
    waited.start();
    const auto listed = [&] {
        for (const QString& file : files) {
            if (!model->index(file).isValid())
                return false;
        }
        return true;
    };
    while (!listed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(listed()) << "the file dialog did not list the files";
    for (const QString& file : files)
        view->selectionModel()->select(model->index(file),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Chooses `files` in the file dialog (typed into its name field, as a user can), or cancels
// it when there are none. With `picked`, the files are selected in its list instead.
inline Answer Files(const QStringList& files, bool picked = false) {
    return [files, picked](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the window that opened is no file dialog";
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        if (picked) {
            PickInFileList(*dialog, files);
        } else {
            QStringList quoted;
            for (const QString& file : files)
                quoted.append('"' + file + '"');
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(quoted.join(' '));
        }
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Closes a message box and hands back its text.
inline Answer Message(QString* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "the window that opened is no message box";
        *text = box->text();
        box->accept();
    };
}

inline void ChooseFiles(const QStringList& files) {
    AnswerInTurn({Files(files)});
}

inline void ReadMessage(QString* text) {
    AnswerInTurn({Message(text)});
}

class EditorFixture : public ::testing::Test {
public:
    std::string File(const std::string& name) const { return temp_.file(name); }
    QString Path(const std::string& name) const { return QString::fromStdString(File(name)); }
    const std::string& ConfigFile() const { return config_; }
    void WriteConfig(const std::string& bytes) const { zelk::test::writeBytes(config_, bytes); }
    std::string ReadConfig() const { return zelk::test::readBytes(config_); }

    // An existing file of the test's own folder; its full path.
    std::string MakeFile(const std::string& name) const {
        zelk::test::writeBytes(File(name), "#!/bin/sh\n");
        return File(name);
    }

    std::unique_ptr<TfrmDLGSettings> Open() {
        auto form = std::make_unique<TfrmDLGSettings>(config_, launcher_);
        form->show();
        QCoreApplication::processEvents();
        return form;
    }

protected:
    zelk::test::TempDir temp_;
    std::string config_ = temp_.file("Zelk.cfg");
    RecordingLauncher launcher_;
};
