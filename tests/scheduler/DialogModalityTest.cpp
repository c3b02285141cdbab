// The program's dialogs hold up the windows they belong to, and never the tray icon: in an
// XEmbed tray the icon is a top-level window of the program, and its clicks and its menu must
// keep working while a dialog is open.

#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "ModalResult.h"
#include "uAsk.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace {

// Tells whether Qt holds a window up for a modal one (it sends WindowBlocked and
// WindowUnblocked as that changes).
class HeldUp : public QObject {
public:
    explicit HeldUp(QWidget& window) { window.installEventFilter(this); }
    bool now = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked)
            now = true;
        else if (event->type() == QEvent::WindowUnblocked)
            now = false;
        return QObject::eventFilter(watched, event);
    }
};

// A top-level window of the program's own that belongs to no dialog, as the icon's window in
// an XEmbed tray does.
class TrayWindow {
public:
    TrayWindow() : window_(nullptr, Qt::Window | Qt::FramelessWindowHint), heldUp_(window_) {
        window_.resize(22, 22);
        window_.show();
    }
    bool HeldUp() const { return heldUp_.now; }

private:
    QWidget window_;
    ::HeldUp heldUp_;
};

struct DialogCommand {
    const char* name;
    void (TfrmMain::*execute)();
};

void PrintTo(const DialogCommand& command, std::ostream* out) {
    *out << command.name;
}

class DialogsAndTrayTest : public MainWindowFixture {};

class DialogModalityTest : public MainWindowFixture,
                           public ::testing::WithParamInterface<DialogCommand> {};

TEST_P(DialogModalityTest, AnOpenDialogLeavesTheTrayIconFree) {
    auto form = Start();
    TrayWindow tray;
    bool opened = false;
    WhenModalOpens([&](QWidget* dialog) {
        opened = true;
        EXPECT_FALSE(tray.HeldUp()) << "the open dialog holds up the tray icon";
        dialog->close();
    });
    (form.get()->*GetParam().execute)();
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DialogModalityTest,
    ::testing::Values(DialogCommand{"TaskScheduler", &TfrmMain::actApplicationSettingsExecute},
                      DialogCommand{"FileWatch", &TfrmMain::actApplicationFileWatchExecute},
                      DialogCommand{"AboutZelkTask", &TfrmMain::actHelpAboutZelkTaskExecute},
                      DialogCommand{"AboutZelkRange", &TfrmMain::actApplicationAboutExecute}),
    [](const auto& info) { return std::string(info.param.name); });

// A dialog opened from the tray while another is open works on top of it, and holds the
// other up until it closes, as before: only the tray is left free.
TEST_F(DialogsAndTrayTest, ADialogOpenedOverAnotherHoldsItUpButNotTheTray) {
    auto form = Start();
    TrayWindow tray;
    bool aboutSeen = false;
    WhenModalOpens([&](QWidget* editor) {
        HeldUp editorHeldUp(*editor);
        WhenModalOpens([&](QWidget* about) {
            aboutSeen = true;
            EXPECT_TRUE(editorHeldUp.now) << "the editor under the about box takes input";
            EXPECT_FALSE(tray.HeldUp());
            about->close();
        });
        form->actHelpAboutZelkTaskExecute();
        EXPECT_FALSE(editorHeldUp.now);
        editor->close();
    });
    form->actApplicationSettingsExecute();
    EXPECT_TRUE(aboutSeen);
}

// The question holds up the window that asks it, not the tray.
TEST_F(DialogsAndTrayTest, AQuestionHoldsUpItsWindowButNotTheTray) {
    TrayWindow tray;
    QDialog asking;
    asking.show();
    asking.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &asking && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(QApplication::activeWindow(), &asking);
    HeldUp askingHeldUp(asking);
    WhenModalOpens([&](QWidget* question) {
        EXPECT_TRUE(askingHeldUp.now) << "the window that asks takes input during its question";
        EXPECT_FALSE(tray.HeldUp()) << "the question holds up the tray icon";
        AnswerOpenQuestion(question, mrNo, nullptr);
    });
    EXPECT_EQ(AskYesNo(QStringLiteral("Are you sure?")), mrNo);
}

} // namespace
