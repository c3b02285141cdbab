#pragma once

// The schedule editor: a tree of the schedule events on the left, and on the right the task
// list of the chosen event with the commands that keep it. It works on the configuration file
// directly: every load and save opens the file, reads or writes one task list and lets it go
// before the command returns, so the tray window's runs always see the last saved list.

#include "ScheduleEvents.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <exception>
#include <string>

class QDialogButtonBox;
class QFileDialog;
class QFrame;
class QItemSelection;
class QLabel;
class QListWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ShellLauncher;
class TBigIniFile;

class TfrmDLGSettings : public QDialog {
    Q_OBJECT
public:
    // `configFile` is the configuration file to keep the task lists in; every Run now goes
    // through `launcher`. Opens on the first event's list.
    TfrmDLGSettings(std::string configFile, ShellLauncher& launcher, QWidget* owner = nullptr);

    QList<QIcon> ilSettings_22px;
    QTreeWidget* tvSelector = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* stTitle = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnClear = nullptr;
    QToolButton* btnMoveUp = nullptr;
    QToolButton* btnMoveDown = nullptr;
    QToolButton* btnExecute = nullptr;
    QToolButton* btnSort = nullptr;
    QToolButton* btnCheck = nullptr;
    QListWidget* lbTasks = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QFileDialog* dlgAdd = nullptr;

    void tvSelectorClick();
    void btnAddClick();
    void btnDeleteClick();
    void btnClearClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void btnExecuteClick();
    void btnSortClick();
    void btnCheckClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    void CreateToolBar();
    QToolButton* AddToolButton(const QString& objectName, int picture, const QString& name,
                               const QString& description, void (TfrmDLGSettings::*click)());
    void SetTabOrder();
    void FormCreate();
    void ChooseNode(QTreeWidgetItem* node);
    void SelectorSelectionChanged();
    void SelectorItemClicked();
    void TaskSelectionChanged(const QItemSelection& selected);

    void SaveTaskList();
    // Writes the engine's document when the task list changed it.
    void Flush(TBigIniFile& ini);
    void ReportFailure(const QString& what, const std::exception& error);

    std::string configFile_;
    ShellLauncher& launcher_;
    int CurrentEvent = kNoEvent;
    // Set when the press of the last click marked another node and so showed its event.
    bool openedBySelection_ = false;
};
