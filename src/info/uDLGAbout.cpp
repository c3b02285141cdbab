/*
 * Builds and runs an about box: a title, a tree of four nodes on the left, a stack of four pages
 * on the right and an OK button. The constructor creates the tree, then the pages, then the
 * layout, and ends with FormCreate, which fills the details table and selects the first node. From
 * then on a click or a selection change in the tree goes through tvAboutClick, which turns the
 * page number stored in the node into the stack's current page. That number ties kNodes to the
 * order in which CreatePages adds the pages. Links carry their address as their hint, and a click
 * hands it to the launcher.
 */
#include "uDLGAbout.h"

#include "AboutPictures.h"
#include "AboutTexts.h"
#include "LinkLabel.h"
#include "MakerInfo.h"
#include "NameText.h"
#include "ProgramFile.h"
#include "ShellLauncher.h"
#include "VersionInfo.h"
#include "WindowPlacement.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

// A font by its family name; where that family is missing the system's font of the same kind
// stands in.
QFont NamedFont(const QString& family, QFont::StyleHint kind, int pixels) {
    QFont font(family);
    font.setStyleHint(kind);
    // A size in pixels, not points, keeps the text in step with the fixed sizes of the window, the
    // title and the header strips.
    font.setPixelSize(pixels);
    return font;
}

QFont SerifFont(int pixels) {
    return NamedFont(QStringLiteral("Times New Roman"), QFont::Serif, pixels);
}

QFont FixedFont(int pixels) {
    return NamedFont(QStringLiteral("Courier New"), QFont::TypeWriter, pixels);
}

// Sets two roles because labels draw with WindowText and text views with Text. The palette is a
// copy of the widget's own, so its other colours stay as they were.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// Text that reads like the page it sits on: no frame, the page's colour, no typing.
QPlainTextEdit* ReadOnlyText(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return edit;
}

// The text is the untranslated source string: QT_TRANSLATE_NOOP only marks it for the translators,
// and CreateTree looks up the translation with tr. The picture is an index into ilAbout_32px.
struct Node {
    const char* text;
    int picture;
};

// The tree's nodes, in the order of the pages they show.
constexpr Node kNodes[] = {
    {QT_TRANSLATE_NOOP("TfrmDLGAbout", "About"), 0},
    {QT_TRANSLATE_NOOP("TfrmDLGAbout", "Application Details"), 2},
    {QT_TRANSLATE_NOOP("TfrmDLGAbout", "With Thanks"), 4},
    {QT_TRANSLATE_NOOP("TfrmDLGAbout", "Links"), 5},
};

// The order is tied to FormCreate, which fills the values by row number: "Version" is its row 1
// and "Computer Name" its row 7. A key added or moved here needs the matching change there.
constexpr const char* kDetailKeys[] = {
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Version"),
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Product Version"),
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Description"),
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Comments"),
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Copyright"),
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Current Username"),
    QT_TRANSLATE_NOOP("TfrmDLGAbout", "Computer Name"),
};

} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so the frame has just the title,
// the system menu and the close button. The launcher is kept by reference and must outlive the
// dialog.
TfrmDLGAbout::TfrmDLGAbout(ShellLauncher& launcher, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmDLGAbout"));
    setWindowTitle(tr("About Zelk Range"));
    setFixedSize(658, 414);
    QPalette windowColour = palette();
    // The window takes the background colour of text fields, so the frameless text views blend
    // into their pages.
    windowColour.setColor(QPalette::Window, windowColour.color(QPalette::Base));
    setPalette(windowColour);
    setAutoFillBackground(true);
    // Must come before CreateTree, which takes the nodes' icons from this list.
    ilAbout_32px = LoadAboutPictures();

    stTitle = new QLabel(tr("About Zelk Range"), this);
    stTitle->setObjectName(QStringLiteral("stTitle"));
    stTitle->setFixedHeight(48);
    stTitle->setAlignment(Qt::AlignCenter);
    stTitle->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont titleFont = SerifFont(35);
    titleFont.setBold(true);
    stTitle->setFont(titleFont);
    SetTextColour(stTitle, Qt::red);

    // The tree's signals are connected while nbAbout is still null, and tvAboutClick uses it once
    // a node is selected. Nothing may therefore be selected before CreatePages has run; FormCreate
    // makes the first selection.
    CreateTree();
    CreatePages();

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* middle = new QHBoxLayout;
    // Without margins or spacing the tree's 168 pixels and the pages' 490 fill the dialog's fixed
    // width of 658 exactly. Changing one of the three means changing another.
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(tvAbout);
    middle->addWidget(nbAbout);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addWidget(stTitle);
    layout->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 6, 6, 0);
    buttons->addWidget(ButtonPanel1);
    layout->addLayout(buttons);

    // Needs the table's items and the stacked pages, so it runs after both have been created.
    FormCreate();
    tvAbout->setFocus();
}

void TfrmDLGAbout::CreateTree() {
    tvAbout = new QTreeWidget(this);
    tvAbout->setObjectName(QStringLiteral("tvAbout"));
    tvAbout->setFixedWidth(168);
    tvAbout->setFrameShape(QFrame::NoFrame);
    // Set on the viewport, the child widget that receives the mouse over the nodes.
    tvAbout->viewport()->setCursor(Qt::PointingHandCursor);
    tvAbout->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvAbout->setHeaderHidden(true);
    tvAbout->setRootIsDecorated(false);
    tvAbout->setSelectionMode(QAbstractItemView::SingleSelection);
    tvAbout->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvAbout->setIconSize(QSize(32, 32));
    // Hot tracking: the node under the mouse is lit.
    tvAbout->setMouseTracking(true);
    tvAbout->viewport()->setAttribute(Qt::WA_Hover);
    // The selected node stays marked while the focus is elsewhere.
    QPalette selection = tvAbout->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        selection.setColor(QPalette::Inactive, role, selection.color(QPalette::Active, role));
    tvAbout->setPalette(selection);

    for (int page = 0; page < static_cast<int>(std::size(kNodes)); ++page) {
        auto* node = new QTreeWidgetItem(tvAbout);
        const QString text = tr(kNodes[page].text);
        node->setText(0, text);
        node->setToolTip(0, text);
        // value() gives an empty icon when the list is too short, where operator[] would be out of
        // bounds.
        node->setIcon(0, ilAbout_32px.value(kNodes[page].picture));
        node->setData(0, StateIndexRole, page);
    }
    // A click on a node, and moving the selection with the keys, show the node's page.
    connect(tvAbout, &QTreeWidget::itemClicked, this, [this] { tvAboutClick(); });
    // A click that also changes the selection runs the handler twice, which is harmless: the
    // second call sets the page that is already current.
    connect(tvAbout, &QTreeWidget::itemSelectionChanged, this, &TfrmDLGAbout::tvAboutClick);
}

// The order of the calls gives the pages their indexes, 0 to 3, and must stay that of kNodes.
void TfrmDLGAbout::CreatePages() {
    nbAbout = new QStackedWidget(this);
    nbAbout->setObjectName(QStringLiteral("nbAbout"));
    nbAbout->setFixedWidth(490);
    CreateAboutPage();
    CreateDetailsPage();
    CreateThanksPage();
    CreateLinksPage();
}

// Adds an empty page with its header strip to the stack and returns it. The caller puts its
// content below the strip through the page's layout, which is a QVBoxLayout.
QWidget* TfrmDLGAbout::CreatePage(const QString& name, const QString& header) {
    auto* page = new QWidget(nbAbout);
    page->setObjectName(name);
    auto* strip = new QLabel(header, page);
    // Swaps the two-letter prefix: "pgAbout" gives "stAbout".
    strip->setObjectName(QStringLiteral("st") + name.mid(2));
    strip->setFixedHeight(32);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont stripFont = SerifFont(21);
    stripFont.setBold(true);
    strip->setFont(stripFont);
    SetTextColour(strip, kNavy);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    nbAbout->addWidget(page);
    return page;
}

// The hint is the only place the address is kept, and lblHLGoogleClick reads it back from there.
// The lambdas capture the link, so one set of handlers serves every link of the dialog.
LinkLabel* TfrmDLGAbout::CreateLink(QWidget* parent, const QString& name, const QString& caption,
                                    const QString& address) {
    auto* link = new LinkLabel(caption, parent);
    link->setObjectName(name);
    link->SetHint(address);
    connect(link, &LinkLabel::Clicked, this, [this, link] { lblHLGoogleClick(link); });
    connect(link, &LinkLabel::MouseEntered, this, [this, link] { lblHLGoogleMouseEnter(link); });
    connect(link, &LinkLabel::MouseLeft, this, [this, link] { lblHLGoogleMouseLeave(link); });
    return link;
}

void TfrmDLGAbout::CreateAboutPage() {
    pgAbout = CreatePage(QStringLiteral("pgAbout"), QStringLiteral("   ") + tr("About Zelk Range"));
    memAbout = ReadOnlyText(pgAbout, QStringLiteral("memAbout"), AboutRangeText());
    QFont italic = SerifFont(13);
    italic.setItalic(true);
    memAbout->setFont(italic);
    lblCopyrightNotice = new QLabel(QString::fromUtf8(kMakerCopyright), pgAbout);
    lblCopyrightNotice->setObjectName(QStringLiteral("lblCopyrightNotice"));
    // Shows the notice literally, even if it contains characters that look like markup.
    lblCopyrightNotice->setTextFormat(Qt::PlainText);
    lblCopyrightNotice->setAlignment(Qt::AlignCenter);
    QFont notice = FixedFont(11);
    notice.setItalic(true);
    lblCopyrightNotice->setFont(notice);
    SetTextColour(lblCopyrightNotice, kNavy);
    pgAbout->layout()->addWidget(memAbout);
    pgAbout->layout()->addWidget(lblCopyrightNotice);
}

void TfrmDLGAbout::CreateDetailsPage() {
    pgAppDetails = CreatePage(QStringLiteral("pgAppDetails"),
                              QStringLiteral("   ") + tr("This Application Details"));
    vlApp = new QTableWidget(static_cast<int>(std::size(kDetailKeys)), 2, pgAppDetails);
    vlApp->setObjectName(QStringLiteral("vlApp"));
    vlApp->viewport()->setCursor(Qt::PointingHandCursor);
    vlApp->setFrameShape(QFrame::NoFrame);
    vlApp->setFont(FixedFont(11));
    QFont titles = FixedFont(13);
    titles.setBold(true);
    vlApp->horizontalHeader()->setFont(titles);
    vlApp->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    vlApp->verticalHeader()->hide();
    // The columns take 128 + 345 = 473 pixels, which leaves 17 of the page's 490 for the scroll
    // bar that is always shown.
    vlApp->setColumnWidth(0, 128);
    vlApp->setColumnWidth(1, 345);
    vlApp->setSelectionBehavior(QAbstractItemView::SelectRows);
    vlApp->setSelectionMode(QAbstractItemView::SingleSelection);
    vlApp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vlApp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int row = 0; row < vlApp->rowCount(); ++row) {
        vlApp->setItem(row, 0, new QTableWidgetItem(tr(kDetailKeys[row])));
        // The empty item must exist: FormCreate writes through item(row, 1), which is null for a
        // cell that was never set.
        vlApp->setItem(row, 1, new QTableWidgetItem);
    }
    pgAppDetails->layout()->addWidget(vlApp);
}

void TfrmDLGAbout::CreateThanksPage() {
    pgThanks =
        CreatePage(QStringLiteral("pgThanks"), QStringLiteral("   ") + tr("With Thanks To..."));
    sbThanks = new QScrollArea(pgThanks);
    sbThanks->setObjectName(QStringLiteral("sbThanks"));
    sbThanks->setFrameShape(QFrame::NoFrame);
    sbThanks->setWidgetResizable(true);
    // Tab goes from the tree straight to the links.
    sbThanks->setFocusPolicy(Qt::NoFocus);
    auto* strips = new QWidget(sbThanks);
    auto* column = new QVBoxLayout(strips);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Credits are matched to these fields by position alone, so Credits() must return them in this
    // order and no more than four.
    LinkLabel** labels[] = {&lblHLGoogle, &lblHLSynapse1, &lblHLSynapse2, &lblHLSynapse};
    const QList<Credit> credits = Credits();
    for (int index = 0; index < credits.size(); ++index) {
        const Credit& credit = credits[index];
        auto* strip = new QWidget(strips);
        strip->setFixedHeight(50);
        LinkLabel* link = CreateLink(strip, credit.label, credit.caption, credit.address);
        link->setFixedWidth(130);
        // Level with the first line of the thanks beside it.
        link->setAlignment(Qt::AlignRight | Qt::AlignTop);
        link->setContentsMargins(0, 4, 0, 0);
        *labels[index] = link;
        // The name swaps the three-letter prefix: a label "lblHLGoogle" gives "memHLGoogle".
        QPlainTextEdit* thanks =
            ReadOnlyText(strip, QStringLiteral("mem") + credit.label.mid(3), credit.thanks);
        thanks->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(link);
        row->addWidget(thanks, 1);
        column->addWidget(strip);
    }
    // Takes up the spare height, so the 50-pixel strips stay together at the top.
    column->addStretch();
    sbThanks->setWidget(strips);
    pgThanks->layout()->addWidget(sbThanks);
}

void TfrmDLGAbout::CreateLinksPage() {
    pgLinks = CreatePage(QStringLiteral("pgLinks"), QStringLiteral("   ") + tr("Links"));
    lblHLGoogle1 = CreateLink(pgLinks, QStringLiteral("lblHLGoogle1"),
                              tr("%1 Website").arg(QString::fromUtf8(kMakerName)),
                              QString::fromUtf8(kMakerWebSite));
    lblHLGoogle1->setAlignment(Qt::AlignCenter);
    QFont large = lblHLGoogle1->font();
    large.setPixelSize(19);
    lblHLGoogle1->setFont(large);
    // The cast holds because CreatePage installs a QVBoxLayout; addSpacing and addStretch are not
    // part of the plain QLayout.
    auto* layout = static_cast<QVBoxLayout*>(pgLinks->layout());
    layout->addSpacing(12);
    layout->addWidget(lblHLGoogle1);
    layout->addStretch();
}

// Fills the details table from the version data of the program's own file and from the user and
// computer names, then opens the first page.
void TfrmDLGAbout::FormCreate() {
    const TVersionInfo version(zelk::platform::ProgramFilePath());
    // Rows count from 1 here and from 0 in the table: setValue(1, ...) writes to table row 0,
    // beside "Version".
    const auto setValue = [this](int row, const std::string& value) {
        vlApp->item(row - 1, 1)->setText(QString::fromStdString(value));
    };
    setValue(1, version.FileVersionText());
    // Replaces the plain title set by the constructor with one that includes the file version.
    setWindowTitle(
        tr("About Zelk Range %1").arg(QString::fromStdString(version.FileVersionText())));
    setValue(2, version.StringValue("ProductVersion"));
    setValue(3, version.StringValue("FileDescription"));
    setValue(4, version.StringValue("Comments"));
    setValue(5, version.StringValue("LegalCopyright"));
    setValue(6, UserNameText());
    setValue(7, ComputerNameText());

    tvAbout->setCurrentItem(tvAbout->topLevelItem(0));
    tvAboutClick();
}

// Ctrl+click can clear the selection even in single selection mode; the page shown then simply
// stays.
void TfrmDLGAbout::tvAboutClick() {
    const QList<QTreeWidgetItem*> selected = tvAbout->selectedItems();
    if (selected.isEmpty())
        return;
    nbAbout->setCurrentIndex(selected.first()->data(0, StateIndexRole).toInt());
}

void TfrmDLGAbout::lblHLGoogleClick(LinkLabel* sender) {
    // An address the desktop cannot open does nothing visible.
    try {
        // An exception must not leave a slot and pass through Qt's event loop, so it ends here.
        launcher_.OpenWithShell(sender->Hint().toStdString());
    } catch (const std::exception&) {
    }
}

// Changes only the two style flags of the link's current font, so a size set elsewhere, such as
// the 19 pixels on the links page, is kept.
void TfrmDLGAbout::lblHLGoogleMouseEnter(LinkLabel* sender) {
    QFont font = sender->font();
    font.setItalic(true);
    font.setBold(true);
    sender->setFont(font);
}

// Clears both flags instead of restoring a remembered font, so a link has to be upright and not
// bold at rest.
void TfrmDLGAbout::lblHLGoogleMouseLeave(LinkLabel* sender) {
    QFont font = sender->font();
    font.setItalic(false);
    font.setBold(false);
    sender->setFont(font);
}

void TfrmDLGAbout::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them leaves the dialog where the user moved it.
    if (!event->spontaneous())
        CentreWindow(this, parentWidget());
    QDialog::showEvent(event);
}
