/*
 * Asks a yes or no question in a small modal window and returns the answer as a number. AskYesNo()
 * builds the form, replaces its sample text and waits in exec() until one of the routes calls
 * done(): mrYes (6) or mrNo (7) from the buttons, mrCancel (2) from closing the window. All three
 * are non-zero, so a caller must compare the result with mrYes rather than test it as a truth
 * value.
 */
#include "uAsk.h"

#include "ModalResult.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

#include <memory>

namespace {

QFrame* WindowColouredPanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // Without this the panel would not paint its background role, and the dialog's own colour
    // would show through.
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    return panel;
}

QPushButton* AnswerButton(QWidget* parent, const QString& name, const QString& caption,
                          QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    button->setObjectName(name);
    button->setFixedSize(75, 30);
    return button;
}

} // namespace

TfrmAsk::TfrmAsk(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAsk"));
    setWindowTitle(tr("Question"));
    // Panel1 takes 34 of the 122 pixels in height, which leaves 88 for the question; a longer text
    // scrolls.
    setFixedSize(457, 122);

    Panel2 = WindowColouredPanel(this, QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::NoFrame);
    Memo1 = new QTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAcceptRichText(false);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont memoFont(QStringLiteral("Arial"));
    memoFont.setPixelSize(13);
    Memo1->setFont(memoFont);
    QTextOption centred(Qt::AlignHCenter);
    // There is no horizontal scroll bar, so a word wider than the window, such as a long path,
    // must be allowed to break anywhere.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The option belongs to the document, not to its text, so the question set later is centred
    // and wrapped in the same way.
    Memo1->document()->setDefaultTextOption(centred);
    Memo1->setPlainText(QStringLiteral("Question Here?\n\n"));
    auto* memoLayout = new QVBoxLayout(Panel2);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(Memo1);

    Panel1 = WindowColouredPanel(this, QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFixedHeight(34);
    BitBtn1 =
        AnswerButton(Panel1, QStringLiteral("BitBtn1"), tr("&Yes"), QStyle::SP_DialogYesButton);
    BitBtn2 = AnswerButton(Panel1, QStringLiteral("BitBtn2"), tr("&No"), QStyle::SP_DialogNoButton);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrNo); });
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(1, 1, 1, 1);
    buttons->addWidget(BitBtn1);
    // The stretch takes up the spare width and keeps Yes at the left edge and No at the right.
    buttons->addStretch();
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    layout->addWidget(Panel1);

    // Enter answers yes wherever the focus is, unless the focus is on No.
    BitBtn1->setFocus();
}

// QDialog's own reject() would return 0. The window's close button ends here, so a closed question
// can be told from one answered No.
void TfrmAsk::reject() {
    done(mrCancel);
}

void TfrmAsk::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Plain Escape counts as No, not as cancel: clicking the button sends it through the same
        // done(mrNo) as the mouse. Other keys keep QDialog's handling, including Enter for the
        // default button.
        BitBtn2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

int AskYesNo(const QString& question) {
    // With no active window the form has no parent, which decides the modality below. The pointer
    // deletes the form on return, after exec() has given its result; otherwise a form with a
    // parent would stay until that parent went.
    const auto form = std::make_unique<TfrmAsk>(QApplication::activeWindow());
    form->Memo1->setPlainText(question);
    // It holds up the window that asks (and the windows that one belongs to), not the tray
    // icon, whose clicks keep working; asked from no window, it holds up every window.
    form->setWindowModality(form->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return form->exec();
}
