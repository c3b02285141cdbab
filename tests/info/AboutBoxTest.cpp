// The two about boxes: what they show, their pages, their links with the mouse and the
// keyboard, and closing them. This test program carries the program's version block, so the
// details page reads the same values as in the program.

#include "LinkLabel.h"
#include "MakerInfo.h"
#include "ModalAnswer.h"
#include "NameText.h"
#include "RecordingLauncher.h"
#include "uAbout.h"
#include "uDLGAbout.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kWebSite = QString::fromUtf8(kMakerWebSite);

// Gives null unless exactly one top-level node has this text, so a caption used twice fails a test
// just as a missing one does.
QTreeWidgetItem* Node(const TfrmDLGAbout& form, const QString& text) {
    const QList<QTreeWidgetItem*> found = form.tvAbout->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found.first() : nullptr;
}

// The click goes to the viewport because item views take their mouse events there, and
// visualItemRect answers in the viewport's coordinates. A failed ASSERT ends only this helper, not
// the test that called it.
void ClickNode(TfrmDLGAbout& form, const QString& text) {
    QTreeWidgetItem* node = Node(form, text);
    ASSERT_NE(node, nullptr) << text.toStdString();
    QTest::mouseClick(form.tvAbout->viewport(), Qt::LeftButton, {},
                      form.tvAbout->visualItemRect(node).center());
}

// Shows the box as the active window, as it is when it opens.
template <typename Form>
void ShowActive(Form& form) {
    form.show();
    form.activateWindow();
    // Keyboard focus depends on the window being active. Without this wait,
    // QApplication::focusWidget() could still be null when a test sends its first key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Sends Tab to whatever has the focus and gives the widget that has it afterwards. The window must
// be active already, see ShowActive.
QWidget* PressTab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget();
}

class RangeAboutTest : public ::testing::Test {
protected:
    // Declared before the form, which is built with it: members are constructed in this order and
    // destroyed in reverse, so the launcher outlives the form.
    RecordingLauncher launcher;
    TfrmDLGAbout form{launcher};
};

} // namespace

TEST_F(RangeAboutTest, OpensOnTheAboutPageWithTheProgramsDetails) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About Zelk Range 1.0.0.19"));
    EXPECT_EQ(form.nbAbout->currentWidget(), form.pgAbout);
    ASSERT_NE(form.tvAbout->currentItem(), nullptr);
    EXPECT_EQ(form.tvAbout->currentItem()->text(0), QStringLiteral("About"));

    // The rows in the order of the table. The version texts are fixed here and must change along
    // with the version block, while the user and computer names are asked for at run time so that
    // the test passes on any machine.
    const std::vector<std::pair<QString, std::string>> rows = {
        {"Version", "1.0.0.19"},
        {"Product Version", "1.0.0.0a"},
        {"Description", "zelkTask - Task Scheduler"},
        {"Comments", "zelkTask - Tray Resident Task Scheduler"},
        {"Copyright", kMakerCopyright},
        {"Current Username", UserNameText()},
        {"Computer Name", ComputerNameText()},
    };
    // Must stop the test on a mismatch, since the loop uses the table's row numbers to index
    // `rows` and would run past its end if the table had more.
    ASSERT_EQ(form.vlApp->rowCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < form.vlApp->rowCount(); ++row) {
        EXPECT_EQ(form.vlApp->item(row, 0)->text(), rows[row].first);
        EXPECT_EQ(form.vlApp->item(row, 1)->text().toStdString(), rows[row].second)
            << rows[row].first.toStdString();
        // Needed besides the comparison: if the user name came back empty from both sides, the two
        // would still be equal.
        EXPECT_FALSE(form.vlApp->item(row, 1)->text().isEmpty()) << rows[row].first.toStdString();
    }
    EXPECT_EQ(form.vlApp->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    EXPECT_EQ(form.vlApp->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
}

TEST_F(RangeAboutTest, EachNodeShowsItsPageAndItsPicture) {
    // The number is the node's picture in ilAbout_32px. It is not the node's place in the tree:
    // the third node, With Thanks, has picture 4.
    const std::vector<std::tuple<QString, QWidget*, int>> nodes = {
        {"About", form.pgAbout, 0},
        {"Application Details", form.pgAppDetails, 2},
        {"With Thanks", form.pgThanks, 4},
        {"Links", form.pgLinks, 5},
    };
    ASSERT_EQ(form.tvAbout->topLevelItemCount(), 4);
    // The list holds more pictures than the four nodes use, and the loop below demands that each
    // of them has loaded.
    ASSERT_EQ(form.ilAbout_32px.size(), 8);
    for (const QIcon& picture : form.ilAbout_32px)
        EXPECT_FALSE(picture.pixmap(32, 32).isNull());
    ShowActive(form);
    for (int index = 0; index < 4; ++index) {
        const auto& [text, page, picture] = nodes[index];
        QTreeWidgetItem* node = form.tvAbout->topLevelItem(index);
        EXPECT_EQ(node->text(0), text);
        EXPECT_EQ(node->icon(0).cacheKey(), form.ilAbout_32px[picture].cacheKey());
        // A node stores the index of its page in nbAbout, not the page itself. Looking the page up
        // through that index lets the pages stand in another order than the nodes.
        EXPECT_EQ(form.nbAbout->widget(node->data(0, TfrmDLGAbout::StateIndexRole).toInt()), page);
    }
    // The pages in an order unlike the tree's.
    for (const int index : {3, 2, 0, 1, 3}) {
        const auto& [text, page, picture] = nodes[index];
        ClickNode(form, text);
        EXPECT_EQ(form.nbAbout->currentWidget(), page) << text.toStdString();
    }
    // A right click selects too.
    QTest::mouseClick(form.tvAbout->viewport(), Qt::RightButton, {},
                      form.tvAbout->visualItemRect(form.tvAbout->topLevelItem(0)).center());
    EXPECT_EQ(form.nbAbout->currentWidget(), form.pgAbout);
}

TEST_F(RangeAboutTest, AClickOutsideEveryNodeKeepsThePage) {
    ShowActive(form);
    // Leaves the opening page first. Otherwise a stray click that jumped back to About would look
    // like one that kept the page.
    ClickNode(form, QStringLiteral("With Thanks"));
    ASSERT_EQ(form.nbAbout->currentWidget(), form.pgThanks);
    const QRect last = form.tvAbout->visualItemRect(form.tvAbout->topLevelItem(3));
    // A point 4 pixels above the lower edge of the tree. The check below makes sure that it lies
    // under the last node, as a taller node or a smaller box would put it on one.
    const QPoint below(10, form.tvAbout->viewport()->height() - 4);
    ASSERT_GT(below.y(), last.bottom()) << "the tree has no room below its nodes";
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(form.tvAbout->viewport(), button, {}, below);
        EXPECT_EQ(form.nbAbout->currentWidget(), form.pgThanks);
    }
}

TEST_F(RangeAboutTest, TheArrowKeysMoveThroughThePages) {
    ShowActive(form);
    form.tvAbout->setFocus();
    // About is current when the box opens, so Down reaches the second node, Application Details,
    // and End then the last one, Links.
    QTest::keyClick(form.tvAbout, Qt::Key_Down);
    EXPECT_EQ(form.nbAbout->currentWidget(), form.pgAppDetails);
    QTest::keyClick(form.tvAbout, Qt::Key_End);
    EXPECT_EQ(form.nbAbout->currentWidget(), form.pgLinks);
}

TEST_F(RangeAboutTest, LinksOpenTheirAddressAndChangeStyleUnderTheMouse) {
    const std::vector<LinkLabel*> links = {form.lblHLGoogle, form.lblHLSynapse1, form.lblHLSynapse2,
                                           form.lblHLSynapse, form.lblHLGoogle1};
    EXPECT_EQ(form.lblHLGoogle1->text(), QString::fromUtf8(kMakerName) + " Website");
    EXPECT_EQ(form.lblHLGoogle1->Hint(), kWebSite);
    ShowActive(form);
    for (LinkLabel* link : links) {
        SCOPED_TRACE(link->objectName().toStdString());
        // A link can be clicked only while its page is showing. lblHLGoogle1 is on the Links page,
        // the other four on With Thanks.
        ClickNode(form, link == form.lblHLGoogle1 ? QStringLiteral("Links")
                                                  : QStringLiteral("With Thanks"));
        ASSERT_TRUE(link->isVisible());
        EXPECT_TRUE(link->Hint().startsWith(QStringLiteral("https://")));
        EXPECT_TRUE(link->toolTip().isEmpty()) << "the address is no tool tip";

        // Kept before the mouse arrives, to compare with after it has left: the link must get back
        // exactly this font, not just lose the bold.
        const QFont plain = link->font();
        EXPECT_TRUE(plain.underline());
        EXPECT_FALSE(plain.bold() || plain.italic());
        QTest::mouseMove(link, link->rect().center());
        EXPECT_TRUE(link->font().bold() && link->font().italic() && link->font().underline());
        // Moving onto the tree makes the mouse leave the link. It also keeps the pointer off the
        // links before the next one is tested.
        QTest::mouseMove(form.tvAbout->viewport(), QPoint(5, 5));
        EXPECT_EQ(link->font(), plain);

        // Emptied for each link, so that the comparison with a list of one address also shows that
        // a click opens it once and not twice.
        launcher.opened.clear();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        EXPECT_EQ(launcher.opened, std::vector<std::string>{link->Hint().toStdString()});
    }
}

// From the tree, Tab goes through the page's links in order; Enter on a link opens it and
// leaves the box open, whether or not the desktop can open it.
TEST_F(RangeAboutTest, TabReachesTheLinksAndEnterOpensThem) {
    ShowActive(form);
    form.tvAbout->setFocus();
    // End selects the Links node. Its page has a single link, which is therefore the first stop
    // after the tree.
    QTest::keyClick(form.tvAbout, Qt::Key_End);
    ASSERT_EQ(PressTab(), form.lblHLGoogle1);
    // The launcher may succeed, refuse or throw. In all three cases the address must have been
    // asked for and the box must stay as it was, so an exception may not get out of the link's key
    // handler.
    for (const auto answer : {RecordingLauncher::Answer::Opened, RecordingLauncher::Answer::Refused,
                              RecordingLauncher::Answer::Throws}) {
        launcher.answer = answer;
        launcher.opened.clear();
        QTest::keyClick(form.lblHLGoogle1, Qt::Key_Return);
        EXPECT_EQ(launcher.opened, std::vector<std::string>{kMakerWebSite});
        EXPECT_TRUE(form.isVisible());
        // QDialog::Rejected is 0 too, so this shows only that the box was not accepted. That it
        // was not closed at all is what the visibility check tells.
        EXPECT_EQ(form.result(), 0);
    }

    form.tvAbout->setFocus();
    // One node up from Links is With Thanks, and the focus stays in the tree, from where the Tab
    // sequence starts.
    QTest::keyClick(form.tvAbout, Qt::Key_Up);
    ASSERT_EQ(form.nbAbout->currentWidget(), form.pgThanks);
    for (LinkLabel* link :
         {form.lblHLGoogle, form.lblHLSynapse1, form.lblHLSynapse2, form.lblHLSynapse})
        EXPECT_EQ(PressTab(), link) << link->objectName().toStdString();
    // Space must work like Enter. The list still holds the address from the loop above, so only
    // its last entry is compared, and the launcher is still set to throw.
    QTest::keyClick(form.lblHLSynapse, Qt::Key_Space);
    EXPECT_EQ(launcher.opened.back(), form.lblHLSynapse->Hint().toStdString());
}

TEST_F(RangeAboutTest, HasTheLayoutOfTheBox) {
    ShowActive(form);
    EXPECT_EQ(form.size(), QSize(658, 414));
    EXPECT_EQ(form.stTitle->text(), QStringLiteral("About Zelk Range"));
    EXPECT_EQ(form.stTitle->height(), 48);
    // Tree and pages share the whole width of the box: 168 + 490 = 658.
    EXPECT_EQ(form.tvAbout->width(), 168);
    EXPECT_EQ(form.nbAbout->width(), 490);
    EXPECT_EQ(form.vlApp->columnWidth(0), 128);
    EXPECT_EQ(form.vlApp->columnWidth(1), 345);
    EXPECT_EQ(form.lblCopyrightNotice->text(), QString::fromUtf8(kMakerCopyright));
    const std::vector<std::pair<QWidget*, QString>> headers = {
        {form.pgAbout, "   About Zelk Range"},
        {form.pgAppDetails, "   This Application Details"},
        {form.pgThanks, "   With Thanks To..."},
        {form.pgLinks, "   Links"},
    };
    for (const auto& [page, caption] : headers) {
        const auto* strip =
            page->findChild<QLabel*>(QStringLiteral("st") + page->objectName().mid(2));
        ASSERT_NE(strip, nullptr) << page->objectName().toStdString();
        EXPECT_EQ(strip->text(), caption);
        EXPECT_EQ(strip->height(), 32);
    }
    for (LinkLabel* link :
         {form.lblHLGoogle, form.lblHLSynapse1, form.lblHLSynapse2, form.lblHLSynapse}) {
        EXPECT_EQ(link->width(), 130);
        EXPECT_EQ(link->parentWidget()->height(), 50) << "its strip";
        // The alignment is a set of flags. Testing the one bit accepts any vertical alignment
        // beside it.
        EXPECT_TRUE(link->alignment() & Qt::AlignRight);
    }
    const QList<QAbstractButton*> buttons = form.ButtonPanel1->buttons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(form.ButtonPanel1->standardButton(buttons.first()), QDialogButtonBox::Ok);
}

TEST(ProgramAboutTest, ShowsTheProgramAndTheMakersLinkWhichOpensByMouseAndKeyboard) {
    RecordingLauncher launcher;
    TfrmAbout form(launcher);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About zelkTask"));
    ShowActive(form);
    EXPECT_EQ(form.size(), QSize(453, 387));
    EXPECT_EQ(form.Image1->geometry(), QRect(16, 16, 90, 90));
    EXPECT_FALSE(form.Image1->pixmap().isNull());
    EXPECT_EQ(form.StaticText1->text(), QStringLiteral("About zelkTask"));
    EXPECT_EQ(form.StaticText1->pos(), QPoint(168, 16));
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8(kMakerCopyright));
    EXPECT_EQ(form.Label1->pos(), QPoint(192, 72));
    EXPECT_EQ(form.Label2->text(), kWebSite);
    EXPECT_EQ(form.Label2->pos(), QPoint(184, 88));
    EXPECT_EQ(form.Memo1->geometry(), QRect(16, 140, 422, 189));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_FALSE(form.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(189, 336, 75, 30));
    EXPECT_TRUE(form.BitBtn1->isDefault());
    // The button has the focus when the box opens, so one Tab from it must reach the link.
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn1);

    QTest::keyClick(form.BitBtn1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.Label2);
    // Key_Enter is the key of the number pad, Key_Return the main one. The button is the default
    // of the box, so Enter on the link must not reach it and close the box.
    QTest::keyClick(form.Label2, Qt::Key_Enter);
    EXPECT_EQ(launcher.opened, std::vector<std::string>{kMakerWebSite});
    launcher.answer = RecordingLauncher::Answer::Throws;
    QTest::mouseClick(form.Label2, Qt::LeftButton, {}, form.Label2->rect().center());
    // The list was not emptied, so it holds the key press and the click. The second address is
    // recorded even though that launch throws.
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{kMakerWebSite, kMakerWebSite}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
}

// Escape closes either box from its own event loop, as the tray menu's commands show them.
TEST(AboutBoxesTest, EscapeClosesThem) {
    RecordingLauncher launcher;
    // Functions instead of finished boxes, so that each box is built in its turn and is gone
    // before the next one opens.
    const std::vector<std::function<std::unique_ptr<QDialog>()>> boxes = {
        [&launcher] { return std::make_unique<TfrmAbout>(launcher); },
        [&launcher] { return std::make_unique<TfrmDLGAbout>(launcher); },
    };
    for (const auto& create : boxes) {
        const std::unique_ptr<QDialog> box = create();
        // Arranged before exec, which blocks until the box closes. If Escape did not work, exec
        // would not return.
        WhenModalOpens([](QWidget* modal) {
            // The key goes to the focused widget, as a real key press would, so that widget must
            // let Escape through to the box. Without a focused widget the box gets it directly.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : modal, Qt::Key_Escape);
        });
        EXPECT_EQ(box->exec(), QDialog::Rejected) << box->objectName().toStdString();
    }
    EXPECT_TRUE(launcher.opened.empty());
}
