#pragma once

// The program's style: the desktop's own, with a focus that is easy to see. The control that
// has the keyboard focus shows it from the moment its window opens, not only after the first
// Tab; a push button in focus has a focus frame inside it, so that the default button looks
// different with the focus and without; and the focus frame of rows and tool buttons is a
// solid line of the highlight colour two pixels wide instead of a faint one (on a highlighted
// row, a line of the highlighted text's colour inside the highlight).

#include <QProxyStyle>

class FocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps the application's style as it would otherwise be.
    FocusStyle();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
