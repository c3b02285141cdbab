/*
 * Opens the program's windows under a chosen language and compares what they show with a
 * WindowTexts. A test first picks the language, which lives in one optional UserLanguage, and then
 * calls the Expect methods or reads single texts. The menu, editor, file watch and about helpers
 * each get their windows after that choice, so a change of language shows in the next window
 * obtained. Delete questions are answered No, which leaves the editor's rows in place for further
 * questions.
 */
#pragma once

// Shared ground of the translation suites: the program's translation for a chosen language,
// installed for one test, and the texts its windows show.

#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "UserLanguage.h"
#include "uAbout.h"
#include "uAsk.h"
#include "uDLGAbout.h"
#include "uDLGFileWatch.h"
#include "uDLGFileWatchEditor.h"
#include "uDLGSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

// What a user reads first in each window, in one language.
struct WindowTexts {
    // In the order of the menu's actions, with separators left out.
    QStringList menu;
    QString editorTitle;
    QStringList groups;
    // The editor's title text right after it opens; firstMinutes is the same label after the
    // second group is clicked.
    QString firstEvent;
    QString firstMinutes;
    QString deleteOne;
    QString deleteTwo;
    QStringList question; // title, Yes, No
    QString fileWatchTitle;
    QStringList fileWatchColumns;
    QString itemTitle;
    QString itemWatchLabel;
    QString aboutTitle;
    // Only the beginning of the about text is compared, so the rest of it may change freely.
    QString aboutStart;
    // The window title need only start with this, but the heading inside the window must equal it.
    QString rangeTitleStart;
    QStringList rangeNodes;
    QStringList rangeColumns;
};

class LanguageFixture : public MainWindowFixture {
protected:
    // Without this the translation would last until the fixture object is destroyed, beyond the
    // base class's clean-up.
    void TearDown() override {
        StopLanguage();
        MainWindowFixture::TearDown();
    }

    // emplace destroys a language already in use before it builds the new one, so two never
    // overlap.
    void UseLanguage(const QLocale& locale) { language_.emplace(locale); }
    // The program's own choice, from the system's settings.
    void UseSystemLanguage() { language_.emplace(); }
    void StopLanguage() { language_.reset(); }
    // Empty both when no language is in use and when the chosen one has no translation.
    QString Language() const { return language_ ? language_->Language() : QString(); }
    bool HasQtTranslation() const { return language_ && language_->HasQtTranslation(); }

    // The tray menu's commands, without its separators.
    static QStringList MenuTexts() {
        const auto form = Start();
        QStringList texts;
        for (const QAction* action : form->PopupMenu1->actions()) {
            if (!action->isSeparator())
                texts.append(action->text());
        }
        return texts;
    }

    std::unique_ptr<TfrmDLGSettings> OpenEditor() {
        auto form = std::make_unique<TfrmDLGSettings>(ConfigPath().toStdString(), launcher);
        form->show();
        // Lets the pending show and layout events run before a test reads the widgets.
        QCoreApplication::processEvents();
        return form;
    }

    // Asks to delete the selected rows of the open list, answers No, and gives the question's
    // text followed by its title and buttons.
    static QStringList DeleteQuestion(TfrmDLGSettings& form, std::initializer_list<int> rows) {
        form.lbTasks->clearSelection();
        for (const int row : rows)
            form.lbTasks->item(row)->setSelected(true);
        // NoUpdate moves the current row without touching the selection, which a plain
        // setCurrentRow could reduce to that single row. The list of rows must not be empty, since
        // its first element is read here.
        form.lbTasks->setCurrentRow(*rows.begin(), QItemSelectionModel::NoUpdate);
        QStringList seen;
        // Set up before the click, because a modal question keeps btnDeleteClick() from returning
        // until it is answered. That also keeps the captured list alive while the callback fills
        // it.
        WhenModalOpens([&seen](QWidget* modal) {
            auto* question = qobject_cast<TfrmAsk*>(modal);
            ASSERT_NE(question, nullptr) << "the window that opened is no question";
            seen = QStringList{question->Memo1->toPlainText(), question->windowTitle(),
                               question->BitBtn1->text(), question->BitBtn2->text()};
            // Answering No keeps the rows, so the caller can ask again about the same list.
            question->BitBtn2->click();
        });
        form.btnDeleteClick();
        return seen;
    }

    void ExpectEditorTexts(const WindowTexts& texts) {
        // Written before the editor opens on that path. The three entries are the rows that the
        // selections {1} and {0, 2} below rely on.
        WriteConfig(Section("DAILY", {"/a", "/b", "/c"}));
        const auto form = OpenEditor();
        EXPECT_EQ(form->windowTitle(), texts.editorTitle);
        QStringList groups;
        for (int index = 0; index < form->tvSelector->topLevelItemCount(); ++index)
            groups.append(form->tvSelector->topLevelItem(index)->text(0));
        EXPECT_EQ(groups, texts.groups);
        EXPECT_EQ(form->stTitle->text(), texts.firstEvent);
        // A group node, told by its text, opens its first event.
        form->tvSelector->setCurrentItem(form->tvSelector->topLevelItem(1));
        // setCurrentItem() alone is not a click, so the handler is called directly.
        form->tvSelectorClick();
        EXPECT_EQ(form->stTitle->text(), texts.firstMinutes);
        form->tvSelector->setCurrentItem(form->tvSelector->topLevelItem(0));
        form->tvSelectorClick();
        ASSERT_EQ(form->lbTasks->count(), 3);

        QStringList question = DeleteQuestion(*form, {1});
        // value(0) gives an empty string when no question was seen, so the comparison fails
        // instead of reading out of range.
        EXPECT_EQ(question.value(0), texts.deleteOne);
        EXPECT_EQ(question.mid(1), texts.question);
        EXPECT_EQ(DeleteQuestion(*form, {0, 2}).value(0), texts.deleteTwo);
    }

    void ExpectFileWatchTexts(const WindowTexts& texts) {
        TfrmDLGFileWatch list(launcher);
        EXPECT_EQ(list.windowTitle(), texts.fileWatchTitle);
        QStringList columns;
        for (int column = 0; column < list.lvFileWatch->columnCount(); ++column)
            columns.append(list.lvFileWatch->headerItem()->text(column));
        EXPECT_EQ(columns, texts.fileWatchColumns);

        TfrmDLGFileWatchItem item;
        EXPECT_EQ(item.windowTitle(), texts.itemTitle);
        EXPECT_EQ(item.StaticText1->text(), texts.itemWatchLabel);
    }

    void ExpectAboutTexts(const WindowTexts& texts) {
        TfrmAbout about(launcher);
        EXPECT_EQ(about.windowTitle(), texts.aboutTitle);
        EXPECT_EQ(about.StaticText1->text(), texts.aboutTitle);
        EXPECT_TRUE(about.Memo1->toPlainText().startsWith(texts.aboutStart))
            << about.Memo1->toPlainText().toStdString();

        TfrmDLGAbout range(launcher);
        EXPECT_TRUE(range.windowTitle().startsWith(texts.rangeTitleStart))
            << range.windowTitle().toStdString();
        EXPECT_EQ(range.stTitle->text(), texts.rangeTitleStart);
        QStringList nodes;
        for (int index = 0; index < range.tvAbout->topLevelItemCount(); ++index)
            nodes.append(range.tvAbout->topLevelItem(index)->text(0));
        EXPECT_EQ(nodes, texts.rangeNodes);
        EXPECT_EQ((QStringList{range.vlApp->horizontalHeaderItem(0)->text(),
                               range.vlApp->horizontalHeaderItem(1)->text()}),
                  texts.rangeColumns);
    }

    // Needs the language to be chosen beforehand; with none in use the windows show the English
    // source texts.
    void ExpectWindowTexts(const WindowTexts& texts) {
        EXPECT_EQ(MenuTexts(), texts.menu);
        ExpectEditorTexts(texts);
        ExpectFileWatchTexts(texts);
        ExpectAboutTexts(texts);
    }

private:
    // Holding the object is what keeps the translation in force; empty means the texts as written.
    std::optional<UserLanguage> language_;
};
