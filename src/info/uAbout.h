#pragma once

// The program's own about box: its logo and name, the maker's copyright line and web site,
// and a few words on what the program does.

#include <QDialog>

class LinkLabel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ShellLauncher;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // The web site link opens through `launcher`.
    explicit TfrmAbout(ShellLauncher& launcher, QWidget* owner = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Label1 = nullptr;
    LinkLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void Label2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ShellLauncher& launcher_;
};
