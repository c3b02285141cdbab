// Run with LANG=de_DE.UTF-8 and no other language setting: the program's own choice of
// language, from the system's settings as Linux gives them, and Qt's own German texts beside
// its own, from the system's Qt translations (Debian's qt6-translations-l10n).

#include "LanguageFixture.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST_F(LanguageFixture, TheSystemLanguageIsTheOneOfTheEnvironment) {
    UseSystemLanguage();
    EXPECT_EQ(Language().left(2), "de");
    EXPECT_EQ(MenuTexts(), QStringList({"Aufgaben ein/aus", "Über zelkTask", "Über Zelk Range",
                                        "Dateiüberwachung", "Aufgabenplaner", "Beenden"}));
}

TEST_F(LanguageFixture, QtOwnButtonsSpeakTheSameLanguage) {
    UseSystemLanguage();
    ASSERT_TRUE(HasQtTranslation()) << "Qt's German translation is missing: install "
                                       "qt6-translations-l10n";
    const auto form = OpenEditor();
    EXPECT_EQ(form->ButtonPanel1->button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
}

} // namespace
