#pragma once

// The about box of the Zelk Range: a tree of four pages: about the range, this program's
// details read from its version block with the user's and the computer's names, thanks, and
// the maker's web site.

#include <QDialog>
#include <QIcon>
#include <QList>

class LinkLabel;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class ShellLauncher;

class TfrmDLGAbout : public QDialog {
    Q_OBJECT
public:
    // The nodes of `tvAbout` keep the index of their page in this data role.
    static constexpr int StateIndexRole = Qt::UserRole;

    // Reads everything it shows (FormCreate); the links open through `launcher`.
    explicit TfrmDLGAbout(ShellLauncher& launcher, QWidget* owner = nullptr);

    QList<QIcon> ilAbout_32px;
    QLabel* stTitle = nullptr;
    QTreeWidget* tvAbout = nullptr;
    QStackedWidget* nbAbout = nullptr;
    QWidget* pgAbout = nullptr;
    QWidget* pgAppDetails = nullptr;
    QWidget* pgThanks = nullptr;
    QWidget* pgLinks = nullptr;
    QPlainTextEdit* memAbout = nullptr;
    QLabel* lblCopyrightNotice = nullptr;
    QTableWidget* vlApp = nullptr;
    QScrollArea* sbThanks = nullptr;
    LinkLabel* lblHLGoogle = nullptr;
    LinkLabel* lblHLSynapse1 = nullptr;
    LinkLabel* lblHLSynapse2 = nullptr;
    LinkLabel* lblHLSynapse = nullptr;
    LinkLabel* lblHLGoogle1 = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    void FormCreate();
    void tvAboutClick();
    void lblHLGoogleClick(LinkLabel* sender);
    void lblHLGoogleMouseEnter(LinkLabel* sender);
    void lblHLGoogleMouseLeave(LinkLabel* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateTree();
    void CreatePages();
    QWidget* CreatePage(const QString& name, const QString& header);
    LinkLabel* CreateLink(QWidget* parent, const QString& name, const QString& caption,
                          const QString& address);
    void CreateAboutPage();
    void CreateDetailsPage();
    void CreateThanksPage();
    void CreateLinksPage();

    ShellLauncher& launcher_;
};
