#include "uDLGFileWatch.h"

#include "FileAge.h"
#include "FileErrorBox.h"
#include "FileNameEdit.h"
#include "FileSystem.h"
#include "FileWatchRowDelegate.h"
#include "FileWatchRowItem.h"
#include "ModalResult.h"
#include "ProgramPictures.h"
#include "ShellLauncher.h"
#include "WindowPlacement.h"
#include "uAsk.h"
#include "uDLGFileWatchEditor.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

enum Column { kWatchedColumn = 0, kStampColumn = 1, kActionColumn = 2 };
enum Picture {
    kAdd = 0,
    kEdit = 1,
    kDelete = 2,
    kRemoveMissing = 3,
    kRun = 4,
    kClear = 5,
    kRow = 6
};

constexpr int kToolBarHeight = 26;
constexpr int kPictureSize = 22;
constexpr int kSeparatorWidth = 8;
const QColor kEvenRowColour(0xF6, 0xF6, 0xF6);

// Index order: 0 add, 1 edit, 2 delete, 3 remove the missing, 4 run the action, 5 clear all,
// 6 the picture of every row.
QList<QIcon> LoadFileWatchPictures() {
    return LoadPictureList("filewatch", {"0-add", "1-edit", "2-delete", "3-remove-missing", "4-run",
                                         "5-clear", "6-watch"});
}

std::string StampText(const std::string& watchedFile) {
    return std::to_string(zelk::platform::FileAgeStamp(watchedFile));
}

FileWatchRowItem* RowItem(QTreeWidgetItem* item) {
    return static_cast<FileWatchRowItem*>(item);
}

} // namespace

TfrmDLGFileWatch::TfrmDLGFileWatch(ShellLauncher& launcher, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmDLGFileWatch"));
    setWindowTitle(tr("File Watch Editor"));
    // Its designed size; it can be made larger or smaller (large text), and is made smaller on
    // a screen it does not fit.
    resize(695, 568);
    ilFileWatch_22px = LoadFileWatchPictures();

    CreateToolBar();
    CreateList();
    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(lvFileWatch, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->addWidget(ButtonPanel1);
    layout->addLayout(buttons);

    lvFileWatch->setFocus();
}

// The editor opens in the middle of the screen, not over the hidden tray window that owns it.
void TfrmDLGFileWatch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_ || !screen())
        return;
    placed_ = true;
    FitWithFrameOnScreen(this);
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void TfrmDLGFileWatch::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(kPictureSize, kPictureSize));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // The bar is no higher than a picture and its frame: its buttons get all of its height.
    ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
    ToolBar1->layout()->setSpacing(0);
    ToolButton1 = AddToolButton(QStringLiteral("ToolButton1"), kAdd, tr("Add"),
                                tr("Adds a watched file"), &TfrmDLGFileWatch::ToolButton1Click);
    AddSpace(QStringLiteral("ToolButton2"), true);
    ToolButton3 =
        AddToolButton(QStringLiteral("ToolButton3"), kEdit, tr("Edit"),
                      tr("Edits the selected watched file"), &TfrmDLGFileWatch::ToolButton3Click);
    AddSpace(QStringLiteral("ToolButton4"), false);
    ToolButton5 = AddToolButton(QStringLiteral("ToolButton5"), kDelete, tr("Delete"),
                                tr("Deletes the selected watched files"),
                                &TfrmDLGFileWatch::ToolButton5Click);
    AddSpace(QStringLiteral("ToolButton6"), true);
    ToolButton7 = AddToolButton(
        QStringLiteral("ToolButton7"), kRemoveMissing, tr("Remove missing files"),
        tr("Removes the watched files that do not exist"), &TfrmDLGFileWatch::ToolButton7Click);
    ToolButton8 = AddToolButton(QStringLiteral("ToolButton8"), kClear, tr("Clear"),
                                tr("Removes every watched file from the list"),
                                &TfrmDLGFileWatch::ToolButton8Click);
    AddSpace(QStringLiteral("ToolButton9"), false);
    ToolButton10 = AddToolButton(QStringLiteral("ToolButton10"), kRun, tr("Run the action"),
                                 tr("Runs the action file of the selected watched file now"),
                                 &TfrmDLGFileWatch::ToolButton10Click);
    // Never narrower than all its buttons: a button in the bar's "»" extension is out of the
    // Tab chain and out of sight.
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
}

// Pictures only, no caption: the name says what the button does, to a screen reader and in
// the tool tip alike, and the description says it in a sentence. Unlike a plain tool bar
// button it takes the focus with Tab, so the dialog works from the keyboard.
QToolButton* TfrmDLGFileWatch::AddToolButton(const QString& name, int imageIndex,
                                             const QString& accessibleName,
                                             const QString& description,
                                             void (TfrmDLGFileWatch::*click)()) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setIcon(ilFileWatch_22px.value(imageIndex));
    button->setIconSize(QSize(kPictureSize, kPictureSize));
    button->setAutoRaise(true);
    button->setFixedSize(kToolBarHeight, kToolBarHeight);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(accessibleName);
    button->setAccessibleDescription(description);
    button->setToolTip(accessibleName);
    button->setProperty("ImageIndex", imageIndex);
    connect(button, &QToolButton::clicked, this, click);
    ToolBar1->addWidget(button);
    return button;
}

// A divider is a line between groups of buttons; a separator is a gap.
void TfrmDLGFileWatch::AddSpace(const QString& name, bool divider) {
    if (divider) {
        ToolBar1->addSeparator()->setObjectName(name);
        return;
    }
    auto* gap = new QWidget(ToolBar1);
    gap->setObjectName(name);
    gap->setFixedWidth(kSeparatorWidth);
    ToolBar1->addWidget(gap);
}

void TfrmDLGFileWatch::CreateList() {
    lvFileWatch = new QTreeWidget(this);
    lvFileWatch->setObjectName(QStringLiteral("lvFileWatch"));
    lvFileWatch->setAccessibleName(tr("Watched files"));
    lvFileWatch->setColumnCount(3);
    lvFileWatch->setHeaderLabels({tr("File To Watch"), tr("Check Sum"), tr("Action")});
    lvFileWatch->headerItem()->setTextAlignment(kStampColumn, Qt::AlignCenter);
    QHeaderView* header = lvFileWatch->header();
    // The last column takes what the others leave, so the list needs no sideways scroll bar
    // until the user drags the others wider than the window.
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(kWatchedColumn, 300);
    header->resizeSection(kStampColumn, 150);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &TfrmDLGFileWatch::HeaderClick);

    lvFileWatch->setRootIsDecorated(false);
    lvFileWatch->setIndentation(0);
    lvFileWatch->setItemsExpandable(false);
    lvFileWatch->setUniformRowHeights(true);
    lvFileWatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFileWatch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFileWatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFileWatch->setFrameShape(QFrame::NoFrame);
    lvFileWatch->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lvFileWatch->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lvFileWatch->setIconSize(QSize(kPictureSize, kPictureSize));
    lvFileWatch->setItemDelegate(
        new FileWatchRowDelegate(&TfrmDLGFileWatch::lvFileWatchCustomDrawItem, lvFileWatch));

    // The Delete key deletes the selected rows, after the same question as the button.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, lvFileWatch);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TfrmDLGFileWatch::ToolButton5Click);
    // Enter on a row is left to the dialog, whose default button OK stores and closes, as in
    // every dialog; a screen reader chooses a row by selecting it, which takes no key.
}

void TfrmDLGFileWatch::lvFileWatchCustomDrawItem(QStyleOptionViewItem& canvas,
                                                 const QModelIndex& item) {
    QPalette& palette = canvas.palette;
    palette.setColor(QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    canvas.backgroundBrush = item.row() % 2 == 0
                                 ? QBrush(kEvenRowColour)
                                 : QBrush(palette.color(QPalette::Active, QPalette::Base));
    if (canvas.state & QStyle::State_Selected) {
        // The selection keeps its colour when the list loses the focus.
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        palette.setColor(QPalette::Highlight, highlight);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        canvas.backgroundBrush = QBrush(highlight);
    }
}

void TfrmDLGFileWatch::AddRow(const FileWatchRow& row) {
    auto* item = new FileWatchRowItem(lvFileWatch);
    item->SetFileBytes(kWatchedColumn, row.watchedFile);
    item->setText(kStampColumn, QString::fromStdString(row.stampText));
    item->SetFileBytes(kActionColumn, row.actionFile);
    item->setTextAlignment(kStampColumn, Qt::AlignCenter);
    item->setIcon(kWatchedColumn, ilFileWatch_22px.value(kRow));
    item->SetStoredIndex(row.storedIndex);
}

std::vector<FileWatchRow> TfrmDLGFileWatch::Rows() const {
    std::vector<FileWatchRow> rows;
    for (int index = 0; index < lvFileWatch->topLevelItemCount(); ++index) {
        const auto* item = static_cast<const FileWatchRowItem*>(lvFileWatch->topLevelItem(index));
        rows.push_back({item->FileBytes(kWatchedColumn), item->text(kStampColumn).toStdString(),
                        item->FileBytes(kActionColumn), item->StoredIndex()});
    }
    return rows;
}

void TfrmDLGFileWatch::accept() {
    if (OnStore && !OnStore(Rows()))
        return;
    QDialog::accept();
}

// A row whose watched file changed takes the stamp that file has now, as a new row does, so a
// change made before it was entered is not acted on. A row that still watches the same file
// stays the stored entry's row: OK gives it the stamp the monitor stored meanwhile, so a
// change the monitor has acted on is not acted on again.
void TfrmDLGFileWatch::SetRowFiles(QTreeWidgetItem* item, const std::string& watchedFile,
                                   const std::string& actionFile) {
    FileWatchRowItem* row = RowItem(item);
    if (row->FileBytes(kWatchedColumn) != watchedFile) {
        row->SetFileBytes(kWatchedColumn, watchedFile);
        row->setText(kStampColumn, QString::fromStdString(StampText(watchedFile)));
        row->SetStoredIndex(-1);
    }
    row->SetFileBytes(kActionColumn, actionFile);
    row->setIcon(kWatchedColumn, ilFileWatch_22px.value(kRow));
}

void TfrmDLGFileWatch::ToolButton1Click() {
    const auto item = std::make_unique<TfrmDLGFileWatchItem>(this);
    if (item->exec() != mrOk)
        return;
    const std::string watchedFile = item->feWatchFile->FileBytes();
    AddRow({watchedFile, StampText(watchedFile), item->feActionFile->FileBytes(), -1});
}

void TfrmDLGFileWatch::ToolButton3Click() {
    QTreeWidgetItem* row = FirstSelected();
    if (!row)
        return;
    const auto item = std::make_unique<TfrmDLGFileWatchItem>(this);
    item->feWatchFile->SetFileBytes(RowItem(row)->FileBytes(kWatchedColumn));
    item->feActionFile->SetFileBytes(RowItem(row)->FileBytes(kActionColumn));
    if (item->exec() != mrOk)
        return;
    SetRowFiles(row, item->feWatchFile->FileBytes(), item->feActionFile->FileBytes());
}

void TfrmDLGFileWatch::ToolButton5Click() {
    if (AskYesNo(tr("Are you sure?")) != mrYes)
        return;
    for (int index = lvFileWatch->topLevelItemCount() - 1; index >= 0; --index) {
        if (lvFileWatch->topLevelItem(index)->isSelected())
            delete lvFileWatch->takeTopLevelItem(index);
    }
}

void TfrmDLGFileWatch::ToolButton7Click() {
    if (AskYesNo(tr("Are you sure, this may remove items with no undo?")) != mrYes)
        return;
    for (int index = lvFileWatch->topLevelItemCount() - 1; index >= 0; --index) {
        if (!zelk::platform::FileExists(
                RowItem(lvFileWatch->topLevelItem(index))->FileBytes(kWatchedColumn)))
            delete lvFileWatch->takeTopLevelItem(index);
    }
}

void TfrmDLGFileWatch::ToolButton8Click() {
    if (AskYesNo(tr("Are you sure this will delete ALL entries?")) != mrYes)
        return;
    lvFileWatch->clear();
}

void TfrmDLGFileWatch::ToolButton10Click() {
    QTreeWidgetItem* row = FirstSelected();
    if (!row)
        return;
    try {
        launcher_.OpenWithShell(RowItem(row)->FileBytes(kActionColumn));
    } catch (const std::exception& error) {
        QMessageBox::warning(
            this, QStringLiteral("zelkTask"),
            tr("Could not run %1 (%2).").arg(row->text(kActionColumn), ErrorReason(error)));
    }
}

QTreeWidgetItem* TfrmDLGFileWatch::FirstSelected() const {
    for (int index = 0; index < lvFileWatch->topLevelItemCount(); ++index) {
        if (lvFileWatch->topLevelItem(index)->isSelected())
            return lvFileWatch->topLevelItem(index);
    }
    return nullptr;
}

// Rows keep the order they were loaded or added in until a header is clicked; a click on the
// column already sorted by (at first "File To Watch") reverses the order.
void TfrmDLGFileWatch::HeaderClick(int column) {
    if (column == sortColumn_) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        sortColumn_ = column;
        sortOrder_ = Qt::AscendingOrder;
    }
    lvFileWatch->sortItems(sortColumn_, sortOrder_);
    lvFileWatch->header()->setSortIndicatorShown(true);
    lvFileWatch->header()->setSortIndicator(sortColumn_, sortOrder_);
}
