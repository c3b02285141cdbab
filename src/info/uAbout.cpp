/*
 * Builds a fixed-size about box whose controls are placed by hand, without a layout. The
 * constructor does all the setting up; after that only the link, the OK button and the first
 * showing have code of their own. The link hands its address to the launcher, which is held by
 * reference and so must outlive the dialog.
 */
#include "uAbout.h"

#include "AboutPictures.h"
#include "LinkLabel.h"
#include "MakerInfo.h"
#include "ModalResult.h"
#include "ShellLauncher.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <exception>

namespace {

// The macro only marks the text for translation; tr() looks it up when the box is built. Its
// context must stay the class name, or tr() would not find the translation.
const char kDescription[] = QT_TRANSLATE_NOOP(
    "TfrmAbout",
    "zelkTask is a simple task manager and scheduler. From the notification area it runs the "
    "files you choose at schedule events: every hour or day, every 5, 10, 15 or 30 minutes, "
    "every week, month or year, and when it starts or closes.\n"
    "\n"
    "Its file watch launches an action of your choice whenever a watched file changes. "
    "zelkTask is meant above all for running scripts; programs and documents work as well.\n"
    "\n"
    "Send your ideas and error reports through the web site link above.");

} // namespace

// CustomizeWindowHint turns off the default title bar hints, so just the ones listed after it are
// asked for.
TfrmAbout::TfrmAbout(ShellLauncher& launcher, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About zelkTask"));
    setFixedSize(453, 387);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 90, 90);
    // The logo is rendered for the screen's pixel ratio, so that it stays sharp on a dense
    // display.
    Image1->setPixmap(LoadAboutLogo().pixmap(QSize(90, 90), devicePixelRatio()));
    Image1->setScaledContents(true);

    StaticText1 = new QLabel(tr("About zelkTask"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont titleFont = StaticText1->font();
    // The size is in pixels, like the positions, so the title keeps its proportion to the fixed
    // window.
    titleFont.setPixelSize(29);
    StaticText1->setFont(titleFont);
    QPalette blue = StaticText1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    StaticText1->setPalette(blue);
    StaticText1->move(168, 16);
    // No layout sizes the labels, so each one is fitted to its text after its font is set.
    StaticText1->adjustSize();

    Label1 = new QLabel(QString::fromUtf8(kMakerCopyright), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(192, 72);
    Label1->adjustSize();

    Label2 = new LinkLabel(QString::fromUtf8(kMakerWebSite), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(184, 88);
    Label2->adjustSize();
    connect(Label2, &LinkLabel::Clicked, this, &TfrmAbout::Label2Click);

    Memo1 = new QPlainTextEdit(tr(kDescription), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 140, 422, 189);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette buttonFace = Memo1->palette();
    // The text's background takes the button colour, so the read-only memo does not look like an
    // input field.
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    Memo1->setPalette(buttonFace);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(189, 336, 75, 30);
    BitBtn1->setDefault(true);
    // OK returns mrOk (1). Escape and the close button go through QDialog's reject() and return 0,
    // the same value as mrNone.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });

    // The box opens with OK in focus; Tab goes on to the link, then to the text.
    setTabOrder(BitBtn1, Label2);
    setTabOrder(Label2, Memo1);
    BitBtn1->setFocus();
}

void TfrmAbout::Label2Click() {
    // The address is the program's own, whatever the label shows. An address the desktop
    // cannot open does nothing visible.
    try {
        launcher_.OpenWithShell(kMakerWebSite);
    } catch (const std::exception&) {
    }
}

// A spontaneous show comes from the window system, for example on restoring a minimised window;
// the box then stays where the user left it. The centring comes before QDialog's handler, which
// would otherwise place a dialog that has not been moved yet.
void TfrmAbout::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        CentreWindow(this);
    QDialog::showEvent(event);
}
