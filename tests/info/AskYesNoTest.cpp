// The yes/no question: how each way of answering comes back, and how the text is shown.

#include "ModalAnswer.h"
#include "ModalResult.h"
#include "uAsk.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The function gets the open question and must end it, since AskYesNo waits until then; result is
// what that call must return.
struct AnswerCase {
    const char* name;
    std::function<void(TfrmAsk&)> answer;
    int result;
};

void PrintTo(const AnswerCase& param, std::ostream* out) {
    *out << param.name;
}

class AskAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AskAnswerTest, EachWayOfAnsweringReturnsItsResult) {
    const auto& param = GetParam();
    QString shown;
    // Set up before AskYesNo, which blocks. The text is copied before the answer is given, because
    // the answer closes the window.
    WhenModalOpens([&](QWidget* modal) {
        auto* question = qobject_cast<TfrmAsk*>(modal);
        ASSERT_NE(question, nullptr);
        shown = question->Memo1->toPlainText();
        param.answer(*question);
    });
    EXPECT_EQ(AskYesNo("Delete the lot?"), param.result);
    EXPECT_EQ(shown, "Delete the lot?");
}

// Escape and the close box differ: Escape answers mrNo, while closing the window gives mrCancel. A
// caller that compares with mrNo alone does not catch a closed window.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskAnswerTest,
    ::testing::Values(
        AnswerCase{"YesButton", [](TfrmAsk& form) { form.BitBtn1->click(); }, mrYes},
        AnswerCase{"NoButton", [](TfrmAsk& form) { form.BitBtn2->click(); }, mrNo},
        AnswerCase{"Enter", [](TfrmAsk& form) { QTest::keyClick(&form, Qt::Key_Return); }, mrYes},
        AnswerCase{"EnterInTheText",
                   [](TfrmAsk& form) {
                       // With the focus in the text box, Return must still reach the default
                       // button and not be used up by the text.
                       form.Memo1->setFocus();
                       QTest::keyClick(form.Memo1, Qt::Key_Return);
                   },
                   mrYes},
        AnswerCase{"Escape", [](TfrmAsk& form) { QTest::keyClick(&form, Qt::Key_Escape); }, mrNo},
        AnswerCase{"CloseBox", [](TfrmAsk& form) { form.close(); }, mrCancel},
        AnswerCase{"TabToNoThenSpace",
                   [](TfrmAsk& form) {
                       // Space presses the focused button whichever one is the default, so the
                       // result is mrNo although Yes is the default.
                       form.BitBtn2->setFocus();
                       QTest::keyClick(form.BitBtn2, Qt::Key_Space);
                   },
                   mrNo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AskYesNoTest, WindowHasItsCaptionSizeAndButtons) {
    TfrmAsk form;
    EXPECT_EQ(form.windowTitle(), "Question");
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), QSize(457, 122));
    EXPECT_EQ(form.maximumSize(), QSize(457, 122));
    EXPECT_TRUE(form.BitBtn1->isDefault());
    EXPECT_FALSE(form.BitBtn2->isDefault());
    EXPECT_EQ(form.BitBtn1->size(), QSize(75, 30));
    EXPECT_EQ(form.Panel1->height(), 34);
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->font().pixelSize(), 13);
    // The mask keeps the horizontal part of the alignment, so vertical flags do not affect the
    // comparison.
    EXPECT_EQ(form.Memo1->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(AskYesNoTest, EmptyTextStillAnswers) {
    // Starts with a text that differs from the expected empty one, so the last check fails if the
    // question was not shown.
    QString shown = "not asked";
    AnswerQuestion(mrNo, &shown);
    EXPECT_EQ(AskYesNo(""), mrNo);
    EXPECT_EQ(shown, "");
}

TEST(AskYesNoTest, LongTextWrapsWithAVerticalScrollBarOnlyWhenNeeded) {
    TfrmAsk form;
    // A scroll bar in a hidden window reports itself as not visible, so the form must be shown for
    // the checks to mean something.
    form.show();
    form.Memo1->setPlainText("Short question?");
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.Memo1->verticalScrollBar()->isVisible());

    // 32 characters repeated 40 times make 1280, far more than one line of a window 457 pixels
    // wide can hold, and there is no line break among them.
    form.Memo1->setPlainText(QString("A question that goes on and on. ").repeated(40));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.Memo1->verticalScrollBar()->isVisible());
    EXPECT_FALSE(form.Memo1->horizontalScrollBar()->isVisible());
    // lineCount() counts the lines laid out within one paragraph. Together with the block count of
    // 1 below, it shows that the lines come from wrapping and not from breaks in the text.
    EXPECT_GT(form.Memo1->document()->firstBlock().layout()->lineCount(), 1)
        << "the text is not wrapped";
    EXPECT_EQ(form.Memo1->document()->blockCount(), 1);
}

} // namespace
