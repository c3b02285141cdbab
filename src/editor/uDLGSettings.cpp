#include "uDLGSettings.h"

#include "AddFilesDialog.h"
#include "FileErrorBox.h"
#include "FileSystem.h"
#include "ModalResult.h"
#include "SelectorTree.h"
#include "SettingsPictures.h"
#include "ShellLauncher.h"
#include "StorableText.h"
#include "TaskRowDelegate.h"
#include "TaskRows.h"
#include "WindowPlacement.h"
#include "uAsk.h"
#include "uBigIni.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

const QColor kFormColour(0xF6, 0xF6, 0xF6);
const QColor kTitleColour(0x00, 0x00, 0x80);
constexpr int kRowPicture = 1;
constexpr int kSeparatorWidth = 8;
constexpr int kTreeWidth = 224;
constexpr int kLeastTreeWidth = 150;

// Both colour roles, so the colour shows whether the widget fills its window or its view.
void Colour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// A line break in a name is shown as the two characters it is written with, so the name
// stays on one line of the message.
QString OneLine(QString name) {
    return name.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

} // namespace

TfrmDLGSettings::TfrmDLGSettings(std::string configFile, ShellLauncher& launcher, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      configFile_(std::move(configFile)), launcher_(launcher) {
    CreateComponents();
    FormCreate();
}

void TfrmDLGSettings::CreateComponents() {
    setObjectName(QStringLiteral("frmDLGSettings"));
    setWindowTitle(tr("zelkTask Manager"));
    // Its designed size and place; it can be made larger or smaller (large text), and is
    // made smaller on a screen it does not fit.
    resize(807, 558);
    move(406, 117);
    Colour(*this, kFormColour);
    ilSettings_22px = LoadSettingsPictures();
    setWindowIcon(ilSettings_22px.value(kRowPicture));

    tvSelector = new SelectorTree(this);
    tvSelector->setObjectName(QStringLiteral("tvSelector"));
    tvSelector->setAccessibleName(tr("Schedule events"));
    // Its designed width, given up first where the window is narrower than designed (large text
    // on a small screen), so that the tool bar keeps every button.
    tvSelector->setMinimumWidth(kLeastTreeWidth);
    tvSelector->setMaximumWidth(kTreeWidth);
    tvSelector->setFrameShape(QFrame::NoFrame);
    Colour(*tvSelector, kFormColour);
    tvSelector->viewport()->setCursor(Qt::PointingHandCursor);
    tvSelector->setHeaderHidden(true);
    tvSelector->setRootIsDecorated(true);
    tvSelector->setIconSize(QSize(TaskRowDelegate::kPictureSize, TaskRowDelegate::kPictureSize));
    tvSelector->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The chosen event stays marked while the focus is elsewhere.
    QPalette treePalette = tvSelector->palette();
    treePalette.setColor(QPalette::Inactive, QPalette::Highlight,
                         treePalette.color(QPalette::Active, QPalette::Highlight));
    treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         treePalette.color(QPalette::Active, QPalette::HighlightedText));
    tvSelector->setPalette(treePalette);
    FillSelectorTree(*tvSelector, ilSettings_22px);
    connect(tvSelector, &QTreeWidget::itemSelectionChanged, this,
            &TfrmDLGSettings::SelectorSelectionChanged);
    connect(tvSelector, &QTreeWidget::itemClicked, this, &TfrmDLGSettings::SelectorItemClicked);
    tvSelector->installEventFilter(this);
    tvSelector->viewport()->installEventFilter(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);

    stTitle = new QLabel(QCoreApplication::translate("ScheduleEvents", "New Day"), Panel1);
    stTitle->setObjectName(QStringLiteral("stTitle"));
    stTitle->setFixedHeight(30);
    stTitle->setAlignment(Qt::AlignCenter);
    stTitle->setFrameShape(QFrame::Box);
    QFont titleFont = stTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(19);
    stTitle->setFont(titleFont);
    QPalette titlePalette = stTitle->palette();
    titlePalette.setColor(QPalette::WindowText, kTitleColour);
    stTitle->setPalette(titlePalette);

    CreateToolBar();

    lbTasks = new QListWidget(Panel1);
    lbTasks->setObjectName(QStringLiteral("lbTasks"));
    lbTasks->setAccessibleName(tr("Task list"));
    lbTasks->setFrameShape(QFrame::NoFrame);
    Colour(*lbTasks, kFormColour);
    lbTasks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbTasks->setUniformItemSizes(true);
    // The rows are as wide as the list: laid out again whenever its width changes.
    lbTasks->setResizeMode(QListView::Adjust);
    lbTasks->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbTasks->setItemDelegate(new TaskRowDelegate(ilSettings_22px.value(kRowPicture), lbTasks));
    connect(lbTasks->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmDLGSettings::TaskSelectionChanged);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, lbTasks);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TfrmDLGSettings::btnDeleteClick);

    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(stTitle);
    panelLayout->addWidget(ToolBar1);
    panelLayout->addWidget(lbTasks);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addWidget(tvSelector, 0, 0);
    layout->addWidget(Panel1, 0, 1);
    layout->addWidget(ButtonPanel1, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    ButtonPanel1->setContentsMargins(6, 6, 6, 0);

    dlgAdd = CreateAddFilesDialog(this);
    SetTabOrder();
}

void TfrmDLGSettings::CreateToolBar() {
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(26);
    ToolBar1->setIconSize(QSize(TaskRowDelegate::kPictureSize, TaskRowDelegate::kPictureSize));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    const auto divider = [this](const char* name) {
        ToolBar1->addSeparator()->setObjectName(QLatin1String(name));
    };
    const auto separator = [this](const char* name) {
        auto* gap = new QWidget(ToolBar1);
        gap->setFixedWidth(kSeparatorWidth);
        ToolBar1->addWidget(gap)->setObjectName(QLatin1String(name));
    };
    btnAdd = AddToolButton(QStringLiteral("btnAdd"), 3, tr("Add files"),
                           tr("Adds files to the task list"), &TfrmDLGSettings::btnAddClick);
    divider("ToolButton1");
    btnDelete = AddToolButton(QStringLiteral("btnDelete"), 4, tr("Delete"),
                              tr("Deletes the selected tasks"), &TfrmDLGSettings::btnDeleteClick);
    divider("ToolButton2");
    btnClear =
        AddToolButton(QStringLiteral("btnClear"), 5, tr("Clear"),
                      tr("Removes every task from the list"), &TfrmDLGSettings::btnClearClick);
    separator("ToolButton3");
    btnMoveUp =
        AddToolButton(QStringLiteral("btnMoveUp"), 8, tr("Move up"),
                      tr("Moves the current task one place up"), &TfrmDLGSettings::btnMoveUpClick);
    btnMoveDown = AddToolButton(QStringLiteral("btnMoveDown"), 9, tr("Move down"),
                                tr("Moves the current task one place down"),
                                &TfrmDLGSettings::btnMoveDownClick);
    separator("ToolButton4");
    btnExecute = AddToolButton(QStringLiteral("btnExecute"), 10, tr("Run now"),
                               tr("Runs the current task now"), &TfrmDLGSettings::btnExecuteClick);
    separator("ToolButton5");
    btnSort = AddToolButton(QStringLiteral("btnSort"), 11, tr("Sort"),
                            tr("Sorts the tasks by name"), &TfrmDLGSettings::btnSortClick);
    separator("ToolButton6");
    separator("ToolButton7");
    btnCheck =
        AddToolButton(QStringLiteral("btnCheck"), 12, tr("Remove missing files"),
                      tr("Removes the tasks whose file is gone"), &TfrmDLGSettings::btnCheckClick);
    // Never narrower than all its buttons: a button in the bar's "»" extension is out of the
    // Tab chain and out of sight.
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
}

// Picture-only buttons: the name says what the button does, to a screen reader and in the
// tool tip alike, and the description says it in a sentence.
QToolButton* TfrmDLGSettings::AddToolButton(const QString& objectName, int picture,
                                            const QString& name, const QString& description,
                                            void (TfrmDLGSettings::*click)()) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(objectName);
    button->setIcon(ilSettings_22px.value(picture));
    button->setIconSize(ToolBar1->iconSize());
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setAccessibleDescription(description);
    button->setToolTip(name);
    // A tool bar keeps its buttons out of the Tab chain; these are commands a keyboard user
    // needs, so Tab reaches them and Space presses them.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QToolButton::clicked, this, click);
    ToolBar1->addWidget(button);
    return button;
}

void TfrmDLGSettings::SetTabOrder() {
    QWidget* const ok = ButtonPanel1->button(QDialogButtonBox::Ok);
    QWidget* const cancel = ButtonPanel1->button(QDialogButtonBox::Cancel);
    const QList<QWidget*> chain = {tvSelector, btnAdd,  btnDelete, btnClear, btnMoveUp, btnMoveDown,
                                   btnExecute, btnSort, btnCheck,  lbTasks,  ok,        cancel};
    for (qsizetype index = 1; index < chain.size(); ++index)
        setTabOrder(chain[index - 1], chain[index]);
    tvSelector->setFocus();
}

bool TfrmDLGSettings::eventFilter(QObject* watched, QEvent* event) {
    // Enter or Space on a node chooses it, as a click does; the arrow keys move only the focus.
    if (watched == tvSelector && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ChooseNode(tvSelector->currentItem());
            return true;
        }
    }
    if (watched == tvSelector->viewport() && event->type() == QEvent::MouseButtonPress)
        openedBySelection_ = false;
    return QDialog::eventFilter(watched, event);
}

void TfrmDLGSettings::FormCreate() {
    {
        const QSignalBlocker quiet(tvSelector);
        tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    }
    CurrentEvent = kNoEvent;
    tvSelectorClick();
}

// Marks the node and shows its event; a node already marked shows its stored list again.
void TfrmDLGSettings::ChooseNode(QTreeWidgetItem* node) {
    if (node == nullptr)
        return;
    {
        const QSignalBlocker quiet(tvSelector);
        tvSelector->setCurrentItem(node);
    }
    tvSelectorClick();
}

// Every change of the marked node shows its event, whoever made it: the mouse, the keyboard
// or a screen reader selecting a node.
void TfrmDLGSettings::SelectorSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = tvSelector->selectedItems();
    if (selected.isEmpty())
        return;
    ChooseNode(selected.first());
    openedBySelection_ = true;
}

// A click on the node already marked changes no selection, yet shows its stored list again.
void TfrmDLGSettings::SelectorItemClicked() {
    if (std::exchange(openedBySelection_, false))
        return;
    ChooseNode(tvSelector->currentItem());
}

// A row selected from outside the list's own keys and clicks (a screen reader selecting it)
// becomes the current row, so the commands on the current row act on it.
void TfrmDLGSettings::TaskSelectionChanged(const QItemSelection& selected) {
    const QModelIndexList rows = selected.indexes();
    if (rows.isEmpty())
        return;
    const QListWidgetItem* current = lbTasks->currentItem();
    if (current == nullptr || !current->isSelected())
        lbTasks->selectionModel()->setCurrentIndex(rows.last(), QItemSelectionModel::NoUpdate);
}

void TfrmDLGSettings::tvSelectorClick() {
    QTreeWidgetItem* node = tvSelector->currentItem();
    if (node == nullptr || !node->isSelected())
        return;
    if (IsGroupNode(*node) && node->childCount() > 0) {
        node = node->child(0);
        const QSignalBlocker quiet(tvSelector);
        tvSelector->setCurrentItem(node);
    }
    const int event = NodeEvent(*node);
    QString what = tr("read the task list");
    try {
        TBigIniFile ini(configFile_);
        if (event != CurrentEvent) {
            // The list being left is stored before the next one is shown.
            what = tr("save the task list");
            const std::string leaving = EventSection(CurrentEvent);
            if (!leaving.empty())
                ini.WriteNumberedList(leaving, RowEntries(*lbTasks));
            Flush(ini);
        }
        TStringList rows;
        ini.ReadNumberedList(EventSection(event), rows, "");
        stTitle->setText(node->text(0));
        CurrentEvent = event;
        SetRows(*lbTasks, rows);
    } catch (const std::exception& error) {
        // The rows on screen are still those of the event shown before, so its node is
        // marked again; commands stay off until a list was loaded at all.
        if (QTreeWidgetItem* shown = EventNode(*tvSelector, CurrentEvent)) {
            const QSignalBlocker quiet(tvSelector);
            tvSelector->setCurrentItem(shown);
        }
        ReportFailure(what, error);
    }
    ToolBar1->setEnabled(CurrentEvent != kNoEvent);
    lbTasks->setEnabled(CurrentEvent != kNoEvent);
}

void TfrmDLGSettings::SaveTaskList() {
    try {
        TBigIniFile ini(configFile_);
        const std::string section = EventSection(CurrentEvent);
        if (!section.empty())
            ini.WriteNumberedList(section, RowEntries(*lbTasks));
        Flush(ini);
    } catch (const std::exception& error) {
        ReportFailure(tr("save the task list"), error);
    }
}

void TfrmDLGSettings::Flush(TBigIniFile& ini) {
    if (!ini.Modified())
        return;
    // The per-user folder does not exist until something is first saved there.
    zelk::platform::EnsureFolderOf(configFile_);
    ini.UpdateFile();
}

// Shown at its designed place, made smaller and moved only as far as a smaller screen needs.
void TfrmDLGSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitWithFrameOnScreen(this);
}

void TfrmDLGSettings::ReportFailure(const QString& what, const std::exception& error) {
    ShowFileError(this, what, configFile_, error);
}

void TfrmDLGSettings::btnAddClick() {
    QStringList refused;
    if (dlgAdd->exec() == QDialog::Accepted) {
        for (const QString& chosen : dlgAdd->selectedFiles()) {
            // The dialog answers with '/' on every system; the list keeps the system's own.
            const QString path = QDir::toNativeSeparators(chosen);
            const std::string entry = QFile::encodeName(path).toStdString();
            if (!IsStorableValue(entry))
                refused.append(OneLine(path));
            else if (!HasEqualRow(*lbTasks, entry))
                AppendRow(*lbTasks, entry);
        }
    }
    SaveTaskList();
    if (!refused.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("zelkTask"),
                             tr("This file name cannot be stored: the configuration file "
                                "keeps one entry a line, and the name holds a line break.\n\n%1")
                                 .arg(refused.join(QLatin1Char('\n'))));
    }
}

void TfrmDLGSettings::btnDeleteClick() {
    if (lbTasks->currentRow() != -1) {
        const auto selected = lbTasks->selectedItems().size();
        const QString question =
            tr("Are you sure you want to delete %n items?", nullptr, static_cast<int>(selected));
        if (AskYesNo(question) == mrYes)
            RemoveRows(*lbTasks, [](const QListWidgetItem& row) { return row.isSelected(); });
    }
    SaveTaskList();
}

void TfrmDLGSettings::btnClearClick() {
    if (AskYesNo(tr("This will clear the task list, are you sure?")) == mrYes)
        lbTasks->clear();
    SaveTaskList();
}

void TfrmDLGSettings::btnMoveUpClick() {
    const int current = lbTasks->currentRow();
    if (current > 0)
        MoveRow(*lbTasks, current, current - 1);
}

void TfrmDLGSettings::btnMoveDownClick() {
    const int current = lbTasks->currentRow();
    if (current >= 0 && current < lbTasks->count() - 1)
        MoveRow(*lbTasks, current, current + 1);
}

void TfrmDLGSettings::btnExecuteClick() {
    if (const QListWidgetItem* current = lbTasks->currentItem())
        launcher_.OpenWithShell(RowEntry(*current));
}

void TfrmDLGSettings::btnSortClick() {
    if (AskYesNo(tr("Are you sure?")) != mrNo)
        SortRows(*lbTasks, CaseInsensitiveCollator());
}

void TfrmDLGSettings::btnCheckClick() {
    if (AskYesNo(tr("Are you sure, this may remove items?")) != mrNo) {
        RemoveRows(*lbTasks, [](const QListWidgetItem& row) {
            return !zelk::platform::FileExists(RowEntry(row));
        });
    }
}
