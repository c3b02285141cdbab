#pragma once

// A start that no place could hold the one-copy lock for, or that found a copy running on the
// same file on another computer (a home shared between computers), runs all the same: the
// schedule must not stop over the lock. It tells the user once, naming each folder and why it
// could not be used, or the other computers: one line on standard error, in English as every
// line there, and a message from the tray icon, or a desktop notification while there is no
// tray, in the user's language.

#include "LockPlace.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class LockNotice : public QObject {
    Q_OBJECT
public:
    struct Message {
        QString summary;
        QString body;
    };

    // What to tell; an empty summary when all is well.
    static Message Compose(const std::string& configFile, bool lockTaken,
                           const std::vector<zelk::platform::LockPlace>& unusable,
                           const std::vector<std::string>& otherComputers);

    // Prints it as one line on standard error; nothing when all is well.
    static void Print(const Message& message);

    // Why a place could not be used, in the user's language.
    static QString Reason(const zelk::platform::LockPlace& place);
};
