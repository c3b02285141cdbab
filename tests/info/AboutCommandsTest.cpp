// The tray menu's about commands: each shows its box with the tray window as owner, a second
// command while the box is open raises it instead of opening another, and the box is freed
// when it closes.

#include "MainWindowFixture.h"
#include "MakerInfo.h"
#include "ModalAnswer.h"
#include "RecordingLauncher.h"
#include "uAbout.h"
#include "uDLGAbout.h"

#include <QTest>

namespace {

class AboutCommandsTest : public MainWindowFixture {};

template <typename Box>
void ExpectOneBoxAtATime(TfrmMain& form, QAction* action, RecordingLauncher& launcher) {
    int seen = 0;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<Box*>(modal);
        ASSERT_NE(box, nullptr) << "another window opened: " << modal->metaObject()->className();
        EXPECT_EQ(box->parentWidget(), &form);
        ++seen;
        // Asked for again while open: the same box, raised.
        action->trigger();
        EXPECT_EQ(form.findChildren<Box*>().size(), 1);
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        box->close();
    });
    action->trigger();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(form.findChildren<Box*>().isEmpty()) << "the box was not freed";
    EXPECT_TRUE(launcher.opened.empty());
}

} // namespace

TEST_F(AboutCommandsTest, EachCommandShowsItsBoxOnceAtATime) {
    RecordingLauncher launcher;
    const auto form = std::make_unique<TfrmMain>(FixedClock(), launcher);
    ExpectOneBoxAtATime<TfrmAbout>(*form, form->actHelpAboutZelkTask, launcher);
    ExpectOneBoxAtATime<TfrmDLGAbout>(*form, form->actApplicationAbout, launcher);
    // Both can be shown again afterwards.
    ExpectOneBoxAtATime<TfrmAbout>(*form, form->actHelpAboutZelkTask, launcher);
}

TEST_F(AboutCommandsTest, TheBoxesLinksGoThroughTheTrayWindowsLauncher) {
    RecordingLauncher launcher;
    const auto form = std::make_unique<TfrmMain>(FixedClock(), launcher);
    WhenModalOpens([](QWidget* modal) {
        auto* box = qobject_cast<TfrmAbout*>(modal);
        ASSERT_NE(box, nullptr);
        box->Label2Click();
        box->close();
    });
    form->actHelpAboutZelkTask->trigger();
    EXPECT_EQ(launcher.opened, std::vector<std::string>{kMakerWebSite});
}
