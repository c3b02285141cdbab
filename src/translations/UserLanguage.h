#pragma once

// The program's texts in the user's language. While an object lives, the application translates
// through the program's translation for the language (built into the program) and Qt's own
// translation of the same language (standard buttons, the file dialog), when the system has it.

#include <QLocale>
#include <QString>
#include <QTranslator>

class UserLanguage {
public:
    // Picks the first of `locale`'s user interface languages that the program has a translation
    // for (the system's: LANGUAGE, LC_ALL, LC_MESSAGES or LANG on Linux, the display language
    // on Windows). Without one, the texts stay as written (English). Needs the application
    // object.
    explicit UserLanguage(const QLocale& locale = QLocale::system());
    ~UserLanguage();
    UserLanguage(const UserLanguage&) = delete;
    UserLanguage& operator=(const UserLanguage&) = delete;

    // The language of the program's translation in use ("de", "fr" …); empty without one.
    QString Language() const;
    // Whether Qt's own translation of that language was found.
    bool HasQtTranslation() const;

private:
    QTranslator program_;
    QTranslator qt_;
    bool programInstalled_ = false;
    bool qtInstalled_ = false;
};
