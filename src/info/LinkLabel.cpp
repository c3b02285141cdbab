/*
 * Turns a plain label into a link for mouse, keyboard and screen reader. All three routes end in
 * Follow(), which only emits Clicked(): opening the address is left to whoever connects to that
 * signal. The accessible wrapper is made by a factory that the first label installs for the whole
 * program.
 */
#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// To a screen reader a link label is a link: named by its caption, described by the address
// it opens, and followed by its press action as by a click.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        // The cast holds because the factory below wraps only objects it was given as LinkLabel.
        const auto* link = static_cast<const LinkLabel*>(widget());
        // A name or description set on the widget itself wins over the caption and the hint.
        if (kind == QAccessible::Name && link->accessibleName().isEmpty())
            return link->text();
        if (kind == QAccessible::Description && link->accessibleDescription().isEmpty())
            return link->Hint();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<LinkLabel*>(widget())->Follow();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Returning null for other classes lets Qt go on to its other factories.
QAccessibleInterface* LinkAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("LinkLabel") && object != nullptr)
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // A static local is initialised once, so the factory is installed with the first label only.
    // The comma gives the void call a value to store.
    static const bool linkRoleInstalled =
        (QAccessible::installFactory(&LinkAccessibleFactory), true);
    (void)linkRoleInstalled;
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label does not follow the link, so a press can be taken back by
    // dragging off it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Follow();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The keypad's Enter arrives with KeypadModifier, so it must be let through; Ctrl+Enter,
        // for example, goes on to QLabel.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            Follow();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::Follow() {
    emit Clicked();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit MouseEntered();
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit MouseLeft();
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    // QLabel paints first and closes its own painter; a second one on the widget may be opened
    // only after that, and the frame then lies on top.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus shows as the style's focus frame around the caption.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The caption's rectangle grows by two pixels on the left and right, then is cut to the label,
    // outside which nothing would be painted.
    option.rect =
        style()
            ->itemTextRect(fontMetrics(), contentsRect(), alignment(), isEnabled(), text())
            .adjusted(-2, 0, 2, 0) &
        rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
