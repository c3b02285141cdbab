// The program's windows in each language it ships, and English as written: the tray menu, the
// schedule editor with its question, the file watch editors and both about boxes. A language
// without a translation keeps the English texts, with none of Qt's own texts mixed in.

#include "LanguageFixture.h"

#include <QLocale>

#include <ostream>

#include <gtest/gtest.h>

namespace {

// One row of the parameterised test. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores. The language is the two-letter start of
// what Language() should give, or empty where the program has no translation and the English texts
// are expected.
struct LanguageCase {
    const char* name;
    QLocale locale;
    QString language;
    WindowTexts texts;
};

// GoogleTest finds this through the namespace of LanguageCase; otherwise it would print the
// parameter as raw bytes.
void PrintTo(const LanguageCase& param, std::ostream* out) {
    *out << param.name;
}

// Also the expectation for a language without a translation. Designated initialisers must keep the
// order in which WindowTexts declares its fields, here and in the other tables.
const WindowTexts kEnglish = {
    .menu = {"Toggle Tasks", "About zelkTask", "About Zelk Range", "File Watch", "Task Scheduler",
             "Exit"},
    .editorTitle = "zelkTask Manager",
    .groups = {"By The Calender", "By Minutes", "Special Events"},
    .firstEvent = "New Day",
    .firstMinutes = "5 Minutes",
    .deleteOne = "Are you sure you want to delete 1 items?",
    .deleteTwo = "Are you sure you want to delete 2 items?",
    .question = {"Question", "&Yes", "&No"},
    .fileWatchTitle = "File Watch Editor",
    .fileWatchColumns = {"File To Watch", "Check Sum", "Action"},
    .itemTitle = "File Watch Item Editor",
    .itemWatchLabel = "File To Watch : ",
    .aboutTitle = "About zelkTask",
    .aboutStart = "zelkTask is a simple task manager",
    .rangeTitleStart = "About Zelk Range",
    .rangeNodes = {"About", "Application Details", "With Thanks", "Links"},
    .rangeColumns = {"Property", "Value"},
};

// The two questions check the plural forms: a count of 1 must pick "Eintrag" and a count of 2
// "Einträge".
const WindowTexts kGerman = {
    .menu = {"Aufgaben ein/aus", "Über zelkTask", "Über Zelk Range", "Dateiüberwachung",
             "Aufgabenplaner", "Beenden"},
    .editorTitle = "zelkTask-Verwaltung",
    .groups = {"Nach Kalender", "Nach Minuten", "Besondere Ereignisse"},
    .firstEvent = "Neuer Tag",
    .firstMinutes = "Alle 5 Minuten",
    .deleteOne = "Möchten Sie wirklich 1 Eintrag löschen?",
    .deleteTwo = "Möchten Sie wirklich 2 Einträge löschen?",
    .question = {"Frage", "&Ja", "&Nein"},
    .fileWatchTitle = "Dateiüberwachung bearbeiten",
    .fileWatchColumns = {"Überwachte Datei", "Prüfsumme", "Aktion"},
    .itemTitle = "Überwachten Eintrag bearbeiten",
    .itemWatchLabel = "Überwachte Datei: ",
    .aboutTitle = "Über zelkTask",
    .aboutStart = "zelkTask ist eine einfache Aufgabenverwaltung",
    .rangeTitleStart = "Über Zelk Range",
    .rangeNodes = {"Info", "Programmdetails", "Danksagung", "Links"},
    .rangeColumns = {"Eigenschaft", "Wert"},
};

// The no-break space stays in itemWatchLabel because a label returns its text unchanged, unlike
// the text box that the questions are read from.
const WindowTexts kFrench = {
    .menu = {"Activer/désactiver les tâches", "À propos de zelkTask", "À propos de Zelk Range",
             "Surveillance de fichiers", "Planificateur de tâches", "Quitter"},
    .editorTitle = "Gestionnaire zelkTask",
    .groups = {"Selon le calendrier", "Selon les minutes", "Événements particuliers"},
    .firstEvent = "Nouveau jour",
    .firstMinutes = "Toutes les 5 minutes",
    // The question's text box gives the no-break space before "?" back as a blank.
    .deleteOne = "Voulez-vous vraiment supprimer 1 élément ?",
    .deleteTwo = "Voulez-vous vraiment supprimer 2 éléments ?",
    .question = {"Question", "&Oui", "&Non"},
    .fileWatchTitle = "Éditeur de la surveillance de fichiers",
    .fileWatchColumns = {"Fichier surveillé", "Somme de contrôle", "Action"},
    .itemTitle = "Modifier le fichier surveillé",
    .itemWatchLabel = QString::fromUtf8("Fichier à surveiller\u00a0: "),
    .aboutTitle = "À propos de zelkTask",
    .aboutStart = "zelkTask est un gestionnaire et planificateur de tâches",
    .rangeTitleStart = "À propos de Zelk Range",
    .rangeNodes = {"À propos", "Détails", "Remerciements", "Liens"},
    .rangeColumns = {"Propriété", "Valeur"},
};

// Takes the window helpers from the fixture and the language from the parameter, so each case gets
// a fresh fixture and its own clean-up.
class TranslationTest : public LanguageFixture,
                        public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TranslationTest, EveryWindowSpeaksTheLanguage) {
    const LanguageCase& param = GetParam();
    // Must come before any window is opened, as the helpers read whatever language is in force at
    // that moment.
    UseLanguage(param.locale);
    // Only the first two letters count, so a result with a country after the language passes too.
    // An empty result stays empty, which is what the Japanese case expects.
    EXPECT_EQ(Language().left(2), param.language);
    ExpectWindowTexts(param.texts);
}

// The Austrian, Canadian and British cases check that a country without a table of its own still
// gets the texts of its language. The last argument names each test after its case, as in
// Languages/TranslationTest.EveryWindowSpeaksTheLanguage/AustrianGerman, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationTest,
    ::testing::Values(
        LanguageCase{"German", QLocale(QLocale::German, QLocale::Germany), "de", kGerman},
        LanguageCase{"AustrianGerman", QLocale(QLocale::German, QLocale::Austria), "de", kGerman},
        LanguageCase{"French", QLocale(QLocale::French, QLocale::France), "fr", kFrench},
        LanguageCase{"CanadianFrench", QLocale(QLocale::French, QLocale::Canada), "fr", kFrench},
        // English has a file of its own, for its plural forms: "1 items" stays as it was.
        LanguageCase{"English", QLocale(QLocale::English, QLocale::UnitedStates), "en", kEnglish},
        LanguageCase{"BritishEnglish", QLocale(QLocale::English, QLocale::UnitedKingdom), "en",
                     kEnglish},
        // No translation: the texts as written.
        LanguageCase{"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), "", kEnglish}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageFixture, QtOwnTextsOnlyComeWithATranslationOfTheProgram) {
    // Qt has Japanese texts of its own, but they would sit beside English ones.
    UseLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
    // The language object still exists here, so false is its own answer and not the fixture's
    // default for having none.
    EXPECT_FALSE(HasQtTranslation());
}

TEST_F(LanguageFixture, TheTranslationEndsWithItsObject) {
    UseLanguage(QLocale(QLocale::German, QLocale::Germany));
    // Shows that the translation was in force; without this the English text below would prove
    // nothing.
    EXPECT_EQ(MenuTexts().value(0), "Aufgaben ein/aus");
    StopLanguage();
    // MenuTexts() calls Start() again, so this reads the menu after the language object is gone.
    EXPECT_EQ(MenuTexts().value(0), "Toggle Tasks");
}

} // namespace
