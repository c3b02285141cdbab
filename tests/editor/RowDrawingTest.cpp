// How the task list draws its rows: read back from the pixels of the rendered list.

#include "EditorFixture.h"
#include "FocusStyle.h"

#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using RowDrawingTest = EditorFixture;

// Ink of the text, not the faint edge that anti-aliasing lays beside a glyph, whose reach
// depends on the font.
bool IsInk(const QColor& pixel, const QColor& background) {
    return std::max({std::abs(pixel.red() - background.red()),
                     std::abs(pixel.green() - background.green()),
                     std::abs(pixel.blue() - background.blue())}) > 64;
}

TEST_F(RowDrawingTest, RowsAreLightAndSilverByIndexAndHighlightedWhenSelected) {
    WriteConfig(Section("DAILY", {"/0.sh", "/1.sh", "/2.sh", "/3.sh", "/4.sh", "/5.sh"}));
    auto form = Open();
    // Rows 2 and 3 selected; the focus stays out of the way on row 5.
    Choose(*form, {2, 3}, 5);
    form->lbTasks->clearFocus();
    const QImage image = form->lbTasks->viewport()->grab().toImage();
    const QColor light(0xF6, 0xF6, 0xF6);
    const QColor silver(0xC0, 0xC0, 0xC0);
    const QColor highlight = form->lbTasks->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor expected[] = {light, silver, highlight, highlight, light, silver};

    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const QRect rect = form->lbTasks->visualItemRect(form->lbTasks->item(row));
        EXPECT_EQ(rect.height(), 22);
        EXPECT_EQ(rect.top(), row * 22);
        // Right of the text, and the strip between the picture and the text.
        const int right = std::min(rect.right(), image.width() - 1);
        EXPECT_EQ(image.pixelColor(right - 10, rect.center().y()), expected[row]);
        EXPECT_EQ(image.pixelColor(rect.left() + 28, rect.top() + 1), expected[row]);
        EXPECT_EQ(image.pixelColor(rect.left() + 2, rect.center().y()), expected[row]);

        // The picture sits 4 pixels in, the text starts 30 pixels in and stays inside the row.
        bool pictureSeen = false;
        for (int x = rect.left() + 4; x < rect.left() + 26; ++x)
            pictureSeen |= image.pixelColor(x, rect.center().y()) != expected[row];
        EXPECT_TRUE(pictureSeen);
        int firstText = -1;
        for (int x = rect.left() + 27; x < rect.left() + 120 && firstText < 0; ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (IsInk(image.pixelColor(x, y), expected[row])) {
                    firstText = x - rect.left();
                    break;
                }
            }
        }
        EXPECT_GE(firstText, 30);
        EXPECT_LE(firstText, 34);
    }
}

// The rows fill the width of the list and no further, so the list needs no sideways scroll
// bar; a name too long for it is shortened in the middle, where the end of the path stays.
TEST_F(RowDrawingTest, RowsAreAsWideAsTheList) {
    const std::string longName = "/" + std::string(300, 'x') + "/end.sh";
    // Two rows, and enough rows for a vertical scroll bar, which narrows the list.
    for (const int rowCount : {2, 100}) {
        SCOPED_TRACE(rowCount);
        std::vector<std::string> rows(static_cast<std::size_t>(rowCount), "/short.sh");
        rows[1] = longName;
        WriteConfig(Section("DAILY", rows));
        auto form = Open();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->lbTasks->verticalScrollBar()->isVisible(), rowCount > 2);
        const int width = form->lbTasks->viewport()->width();
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(form->lbTasks->visualItemRect(form->lbTasks->item(row)).width(), width);
        EXPECT_FALSE(form->lbTasks->horizontalScrollBar()->isVisible());
        EXPECT_EQ(Rows(*form).at(1), QString::fromStdString(longName)) << "the row keeps its name";
    }
}

// The focus frame the program's style draws on the row with the keyboard focus stands out
// from what lies on each side of it, on a selected row as on a plain one: found as the pixels
// that change when the list takes the focus, above and below the middle of the row.
class FocusedRowTest : public EditorFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FocusedRowTest, TheFocusFrameStandsOutFromBothSidesOfIt) {
    const bool selected = GetParam();
    FocusStyle style;
    WriteConfig(Section("DAILY", {"/0.sh", "/1.sh", "/2.sh"}));
    auto form = Open();
    form->lbTasks->setStyle(&style);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Choose(*form, selected ? std::initializer_list<int>{1} : std::initializer_list<int>{}, 1);
    form->lbTasks->setFocus();
    ASSERT_TRUE(form->lbTasks->hasFocus());
    const QImage focused = form->lbTasks->viewport()->grab().toImage();
    form->tvSelector->setFocus();
    ASSERT_FALSE(form->lbTasks->hasFocus());
    const QImage plain = form->lbTasks->viewport()->grab().toImage();

    const QRect row = form->lbTasks->visualItemRect(form->lbTasks->item(1));
    const int x = std::min(row.right(), focused.width() - 1) - 10;
    // From the row's top edge down, and from its bottom edge up: the outer line of the frame
    // and the pixel just beyond it, which the frame must differ from as ink from paper.
    for (const auto& [from, step] : {std::pair{row.top(), 1}, std::pair{row.bottom(), -1}}) {
        SCOPED_TRACE(step > 0 ? "top" : "bottom");
        int line = from;
        while (line != row.center().y() && focused.pixelColor(x, line) == plain.pixelColor(x, line))
            line += step;
        ASSERT_NE(line, row.center().y()) << "no focus frame drawn";
        EXPECT_TRUE(IsInk(focused.pixelColor(x, line), focused.pixelColor(x, line - step)))
            << "the line " << line << " is lost against " << line - step;
        EXPECT_TRUE(IsInk(focused.pixelColor(x, line + 2 * step), focused.pixelColor(x, line)))
            << "the line " << line << " is lost against what lies inside it";
    }
    form->lbTasks->setStyle(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, FocusedRowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Selected" : "Plain");
                         });

} // namespace
