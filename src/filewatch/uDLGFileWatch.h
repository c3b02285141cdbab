#pragma once

// The file watch editor: the list of watched files, each with its age stamp and its action
// file. Every command works on the rows only; its caller loads the rows and stores them when
// the user leaves with OK.

#include "FileWatchEntry.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <functional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QModelIndex;
class QShowEvent;
class QStyleOptionViewItem;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ShellLauncher;

class TfrmDLGFileWatch : public QDialog {
    Q_OBJECT
public:
    // The launcher runs a row's action file on request.
    explicit TfrmDLGFileWatch(ShellLauncher& launcher, QWidget* owner = nullptr);

    QList<QIcon> ilFileWatch_22px;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QToolButton* ToolButton10 = nullptr;
    QTreeWidget* lvFileWatch = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // Adds a row at the end of the list.
    void AddRow(const FileWatchRow& row);
    // The rows in the order the list shows them.
    std::vector<FileWatchRow> Rows() const;

    // Called by OK with the rows before the dialog closes; false keeps the dialog open.
    std::function<bool(const std::vector<FileWatchRow>&)> OnStore;
    void accept() override;

    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    // Sets the colours of a row before it is drawn.
    // Static: the list can still paint while the dialog is being destroyed, after its own
    // part is gone.
    static void lvFileWatchCustomDrawItem(QStyleOptionViewItem& canvas, const QModelIndex& item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateToolBar();
    void CreateList();
    QToolButton* AddToolButton(const QString& name, int imageIndex, const QString& accessibleName,
                               const QString& description, void (TfrmDLGFileWatch::*click)());
    void AddSpace(const QString& name, bool divider);
    QTreeWidgetItem* FirstSelected() const;
    void SetRowFiles(QTreeWidgetItem* item, const std::string& watchedFile,
                     const std::string& actionFile);
    void HeaderClick(int column);

    ShellLauncher& launcher_;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool placed_ = false;
};
