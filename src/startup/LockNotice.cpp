/*
 * Compose builds the message from the outcome of taking the lock, and Print writes it as a single
 * line. The two troubles can occur together: the body then has a paragraph for each, while the
 * summary speaks of the lock. An empty summary means there is nothing to tell, and Print relies on
 * that, so each branch that adds a paragraph must leave a summary set.
 */
#include "LockNotice.h"

#include <QStringList>

#include <cstdio>

using zelk::platform::LockPlace;

// None, and a value outside the list, gives an empty text. The switch has no default, so a
// compiler can warn when a new reason lacks its case.
QString LockNotice::Reason(const LockPlace& place) {
    switch (place.reason) {
    case LockPlace::Reason::None:
        break;
    case LockPlace::Reason::Missing:
        return tr("missing");
    case LockPlace::Reason::ReadOnly:
        return tr("read-only file system");
    case LockPlace::Reason::NoSpace:
        return tr("no space left on device");
    case LockPlace::Reason::OpenToOthers:
        // The mode is shown in octal, padded with zeros to four digits, as chmod takes it: 509
        // becomes "0775".
        return tr("open to other users (mode %1)")
            .arg(QStringLiteral("%1").arg(place.mode, 4, 8, QLatin1Char('0')));
    case LockPlace::Reason::SymbolicLink:
        return tr("a symbolic link");
    case LockPlace::Reason::NotAFolder:
        return tr("not a folder");
    case LockPlace::Reason::OwnedByOther:
        return tr("owned by another user");
    // The detail comes ready-made and is shown as it is, without translation.
    case LockPlace::Reason::Other:
        return QString::fromStdString(place.detail);
    }
    return {};
}

LockNotice::Message LockNotice::Compose(const std::string& configFile, bool lockTaken,
                                        const std::vector<LockPlace>& unusable,
                                        const std::vector<std::string>& otherComputers) {
    const QString config = QString::fromStdString(configFile);
    Message message;
    QStringList paragraphs;
    if (!lockTaken) {
        message.summary = tr("zelkTask runs without its one-copy lock");
        QStringList places;
        // One entry for each folder, such as "/a: missing; /b: not a folder" once joined. Both
        // values go into a single arg call, because with chained calls a "%2" inside a folder's
        // name would be taken for a placeholder.
        for (const LockPlace& place : unusable)
            places << tr("%1: %2").arg(QString::fromStdString(place.folder), Reason(place));
        paragraphs << tr("No folder can hold the lock that keeps a second copy from running with "
                         "%1, so a second start may run its tasks again. %2.")
                          .arg(config, places.join(QStringLiteral("; ")));
    }
    if (!otherComputers.empty()) {
        // A summary about the missing lock stays, since that trouble comes first.
        if (message.summary.isEmpty())
            message.summary = tr("zelkTask runs on another computer too");
        QStringList computers;
        for (const std::string& computer : otherComputers)
            computers << QString::fromStdString(computer);
        paragraphs << tr("A copy of zelkTask runs with %1 on %2, which shares this home folder: "
                         "both copies run its tasks.")
                          .arg(config, computers.join(QStringLiteral(", ")));
    }
    message.body = paragraphs.join(QStringLiteral("\n"));
    return message;
}

void LockNotice::Print(const Message& message) {
    if (message.summary.isEmpty())
        return;
    // Works on a copy, so the message keeps its paragraphs for whoever shows it next.
    QString line = message.body;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "zelkTask: %s. %s\n", qPrintable(message.summary), qPrintable(line));
}
