// The program's style shows the keyboard focus plainly: a focused default button looks
// different from the same button without the focus as soon as its window opens, and the
// focus frame of rows and tool buttons is a solid line of the highlight colour, or on a
// highlighted row a line of the highlighted text's colour inside the highlight.

#include "FocusStyle.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The default button's pixels, first with the focus on it, then with the focus in a text
// field of the same window, which leaves it the default button.
std::pair<QImage, QImage> DefaultButtonWithAndWithoutFocus(QStyle* style) {
    QDialog window;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Yes"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    button->setDefault(true);
    for (QWidget* widget : {static_cast<QWidget*>(&window), static_cast<QWidget*>(field),
                            static_cast<QWidget*>(button)})
        widget->setStyle(style);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    EXPECT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    field->setFocus();
    const QImage unfocused = button->grab().toImage();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(button->isDefault());
    return {focused, unfocused};
}

TEST(FocusStyleTest, AFocusedDefaultButtonLooksDifferentFromOneWithoutTheFocus) {
    FocusStyle style;
    const auto [focused, unfocused] = DefaultButtonWithAndWithoutFocus(&style);
    EXPECT_NE(focused, unfocused);
}

// The style it wraps does not show the focus of a window the keyboard has not moved in yet:
// the fault this style mends.
TEST(FocusStyleTest, WithoutItAFocusedDefaultButtonCanLookTheSame) {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto [focused, unfocused] = DefaultButtonWithAndWithoutFocus(plain.get());
    EXPECT_EQ(focused, unfocused);
}

struct FrameCase {
    const char* name;
    bool selected;
    QPalette::ColorRole line;
    int inset; // from the edge of the row to the line
};

class FocusFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FocusFrameTest, TheFocusFrameIsASolidLineTwoPixelsWide) {
    FocusStyle style;
    QImage canvas(40, 20, QImage::Format_RGB32);
    QStyleOptionFocusRect option;
    option.rect = canvas.rect();
    option.palette = style.standardPalette();
    option.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (GetParam().selected)
        option.state |= QStyle::State_Selected;
    const QColor background = GetParam().selected
                                  ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                  : QColor(0xF6, 0xF6, 0xF6);
    option.backgroundColor = background;
    canvas.fill(background);
    {
        QPainter painter(&canvas);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    const QRgb line = option.palette.color(QPalette::Active, GetParam().line).rgb();
    const int in = GetParam().inset;
    for (const QPoint point :
         {QPoint(in, 10), QPoint(in + 1, 10), QPoint(39 - in, 10), QPoint(38 - in, 10),
          QPoint(20, in), QPoint(20, in + 1), QPoint(20, 19 - in), QPoint(20, 18 - in)})
        EXPECT_EQ(canvas.pixel(point), line) << point.x() << "," << point.y();
    for (int edge = 0; edge < in; ++edge)
        EXPECT_EQ(canvas.pixel(edge, 10), background.rgb()) << "the row's edge stays " << edge;
    EXPECT_EQ(canvas.pixel(20, 10), background.rgb()) << "the inside is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FocusFrameTest,
    ::testing::Values(FrameCase{"Plain", false, QPalette::Highlight, 0},
                      FrameCase{"Selected", true, QPalette::HighlightedText, 2}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

} // namespace
