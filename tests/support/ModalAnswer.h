#pragma once

// Answering modal windows from a test: the answer runs inside the window's own event loop as
// soon as the window is the active modal one.

#include "uAsk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

// Runs `answer` on the next modal window that opens on top of the one active now.
inline void WhenModalOpens(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, before, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before.data()) {
            poll->deleteLater();
            poll->stop();
            answer(modal);
        } else if (waited->elapsed() > 5000) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no modal window opened within 5 s";
        }
    });
    poll->start(10);
}

// Answers the question window that is open: mrYes and mrNo press the buttons, mrCancel closes
// the window. The question's text goes to `asked` when given.
inline void AnswerOpenQuestion(QWidget* modal, int result, QString* asked) {
    auto* question = qobject_cast<TfrmAsk*>(modal);
    ASSERT_NE(question, nullptr) << "the window that opened is no question";
    if (asked)
        *asked = question->Memo1->toPlainText();
    if (result == 6)
        question->BitBtn1->click();
    else if (result == 7)
        question->BitBtn2->click();
    else
        question->close();
}

// Answers the next question as AnswerOpenQuestion does.
inline void AnswerQuestion(int result, QString* asked = nullptr) {
    WhenModalOpens([result, asked](QWidget* modal) { AnswerOpenQuestion(modal, result, asked); });
}
