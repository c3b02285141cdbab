// Both editors at 150 % on an 800 × 600 screen (an offscreen screen of that size): fitted to the
// screen, every tool button stands whole on its tool bar, none in the bar's "»" extension, and
// Tab reaches each of them. ZELK_LARGE_TEXT_PICTURES names a folder to keep each editor's
// picture in.

#include "RecordingLauncher.h"
#include "TempDir.h"
#include "uDLGFileWatch.h"
#include "uDLGSettings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Set before the test program makes its application, which reads them once.
const bool kLargeText = qputenv("QT_SCALE_FACTOR", "1.5") &&
                        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZELK_SMALL_SCREEN);

// What an editor needs from outside itself, kept together so that both cases can be opened through
// the same signature.
struct LargeText {
    zelk::test::TempDir temp;
    RecordingLauncher launcher;
};

struct EditorCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(LargeText&)> open;
};

void PrintTo(const EditorCase& editor, std::ostream* out) {
    *out << editor.name;
}

class LargeTextTest : public ::testing::TestWithParam<EditorCase> {
protected:
    // A member, so the folder and the launcher are still there when the editor, a local of the
    // test body, is destroyed.
    LargeText ground_;
};

TEST_P(LargeTextTest, EveryToolButtonStandsOnTheBarAndTabReachesIt) {
    // True when both variables could be set. The next checks confirm that the application really
    // took them up.
    ASSERT_TRUE(kLargeText);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 1.5);
    // Geometry is given in logical pixels: 800 / 1.5 is 533.3, cut to 533, and 600 / 1.5 is 400.
    ASSERT_EQ(screen->geometry().size(), QSize(533, 400));

    const std::unique_ptr<QDialog> editor = GetParam().open(ground_);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QCoreApplication::processEvents();
    // frameGeometry() includes the title bar and borders, so the window has to fit with its frame
    // and not just its contents.
    EXPECT_TRUE(screen->availableGeometry().contains(editor->frameGeometry()))
        << "the editor sticks out of the screen";

    // Runs only when the variable is set and not empty; the first case is then kept as
    // "ScheduleEditor.png". It comes before the tool bar checks, so the picture is there to look
    // at when one of those fails.
    if (const QByteArray folder = qgetenv("ZELK_LARGE_TEXT_PICTURES"); !folder.isEmpty())
        editor->grab().save(QDir(QString::fromLocal8Bit(folder))
                                .filePath(QString::fromLatin1(GetParam().name) + ".png"));

    const auto* bar = editor->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(bar, nullptr);
    // Qt's own button for items that do not fit. Either state is fine here, absent or hidden.
    const auto* extension = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(extension == nullptr || !extension->isVisible())
        << "the tool bar puts buttons in its extension";
    const QRect barArea = bar->rect();
    // Direct children only, which leaves out buttons nested inside another widget on the bar.
    const QList<QToolButton*> buttons =
        bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QToolButton*> commands;
    // The extension is left out because, when hidden as expected, it would fail the visibility
    // check below.
    for (QToolButton* button : buttons)
        if (button != extension)
            commands.append(button);
    // The loops below would pass on an empty list, so a minimum is asked for first.
    ASSERT_GE(commands.size(), 6);
    for (const QToolButton* button : commands) {
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is hidden";
        // A child's geometry() and the bar's rect() use the same coordinates, so they can be
        // compared directly.
        EXPECT_TRUE(barArea.contains(button->geometry()))
            << button->objectName().toStdString() << " stands outside the bar";
    }

    QList<QWidget*> reached;
    // Tab goes round the window in a circle, so the starting widget does not matter while there
    // are at most 20 stops. An editor with more of them needs a higher limit.
    for (int step = 0; step < 20; ++step) {
        // The focus is looked up again at each step, because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    for (QToolButton* button : commands)
        EXPECT_TRUE(reached.contains(button))
            << "Tab does not reach " << button->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Editors, LargeTextTest,
    ::testing::Values(EditorCase{"ScheduleEditor",
                                 [](LargeText& ground) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TfrmDLGSettings>(
                                         ground.temp.file("Zelk.cfg"), ground.launcher);
                                 }},
                      EditorCase{"FileWatchEditor",
                                 [](LargeText& ground) -> std::unique_ptr<QDialog> {
                                     auto editor =
                                         std::make_unique<TfrmDLGFileWatch>(ground.launcher);
                                     // Gives the editor one entry, so its layout and Tab order are
                                     // tested with a filled list.
                                     editor->AddRow({"/watched", "-1", "/action.sh", -1});
                                     return editor;
                                 }}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

} // namespace
