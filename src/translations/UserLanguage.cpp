#include "UserLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

UserLanguage::UserLanguage(const QLocale& locale) {
    if (!program_.load(locale, QStringLiteral("zelktask"), QStringLiteral("_"),
                       QStringLiteral(":/i18n")))
        return;
    programInstalled_ = QCoreApplication::installTranslator(&program_);
    // Qt's own texts in the same language as the program's, never in another one further down
    // the user's list.
    if (qt_.load(QLocale(program_.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
}

UserLanguage::~UserLanguage() {
    if (qtInstalled_)
        QCoreApplication::removeTranslator(&qt_);
    if (programInstalled_)
        QCoreApplication::removeTranslator(&program_);
}

QString UserLanguage::Language() const {
    return programInstalled_ ? program_.language() : QString();
}

bool UserLanguage::HasQtTranslation() const {
    return qtInstalled_;
}
