// The tray's way into the schedule editor: "Task Scheduler" and the double click open it on the
// program's configuration file, and while it is open they bring it forward instead of opening
// a second one that would write its own rows over the first one's.

#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "uDLGSettings.h"

#include <QLabel>
#include <QListWidget>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

using SettingsCommandTest = MainWindowFixture;

struct OpenCase {
    const char* name;
    std::function<void(TfrmMain&)> open;
};

void PrintTo(const OpenCase& param, std::ostream* out) {
    *out << param.name;
}

class SettingsOpenTest : public MainWindowFixture,
                         public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SettingsOpenTest, OpensOneEditorOnTheConfigurationFileAndRaisesItWhenAskedAgain) {
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n" + Section("DAILY", {"/home/me/daily.sh"}));
    auto form = Start();
    QStringList shown;
    bool secondOpened = false;
    WhenModalOpens([&](QWidget* modal) {
        auto* editor = qobject_cast<TfrmDLGSettings*>(modal);
        ASSERT_NE(editor, nullptr) << "the window that opened is not the schedule editor";
        EXPECT_EQ(editor->parentWidget(), form.get()) << "the tray window owns the editor";
        shown = {editor->stTitle->text(), editor->lbTasks->item(0)->text()};
        // A second editor would run modally inside the call below; this notes and closes it.
        QTimer::singleShot(500, editor, [editor, &secondOpened] {
            if (QWidget* other = QApplication::activeModalWidget(); other && other != editor) {
                secondOpened = true;
                other->close();
            }
        });
        GetParam().open(*form);
        editor->close();
    });
    GetParam().open(*form);
    EXPECT_EQ(shown, QStringList({"New Day", "/home/me/daily.sh"}));
    EXPECT_FALSE(secondOpened) << "asked again, the open editor must come forward instead";
    EXPECT_TRUE(form->findChildren<TfrmDLGSettings*>().isEmpty()) << "the editor is freed";
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsOpenTest,
                         ::testing::Values(OpenCase{"TaskSchedulerCommand",
                                                    [](TfrmMain& form) {
                                                        form.actApplicationSettings->trigger();
                                                    }},
                                           OpenCase{"DoubleClick",
                                                    [](TfrmMain& form) {
                                                        emit form.sysTray->Native()->activated(
                                                            QSystemTrayIcon::DoubleClick);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
