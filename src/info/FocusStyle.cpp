#include "FocusStyle.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

constexpr int kFocusLineWidth = 2;

} // namespace

FocusStyle::FocusStyle() = default;

void FocusStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Styles draw the focus only once the keyboard has moved it in the window; here it shows
    // at once, so the control that Enter or Space would press is always seen.
    if (widget->isWindow())
        widget->setAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !option->state.testFlag(State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // On a highlighted row the highlight colour would not show: the line takes the colour of
    // highlighted text there, and stands in from the edge of the row, with the highlight on
    // both sides of it; at the edge, next to a light row, a light line would not show either.
    QColor line = option->palette.color(QPalette::Active, QPalette::Highlight);
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    int inset = kFocusLineWidth / 2;
    if ((focus != nullptr && focus->backgroundColor == line) ||
        option->state.testFlag(State_Selected)) {
        line = option->palette.color(QPalette::Active, QPalette::HighlightedText);
        inset += kFocusLineWidth;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(line, kFocusLineWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset));
    painter->restore();
}
