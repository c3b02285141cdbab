#pragma once

// The yes/no question that every destructive command asks before it goes ahead.

#include <QDialog>
#include <QString>

class QFrame;
class QKeyEvent;
class QPushButton;
class QTextEdit;

class TfrmAsk : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAsk(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The text shown, which is also what a screen reader reads as the window opens.
    void SetQuestion(const QString& question);

    // Closing the window any other way than by its buttons answers neither yes nor no.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the question and returns the answer: mrYes (6), mrNo (7), or mrCancel (2) when the
// window was closed without one.
int AskYesNo(const QString& question);
