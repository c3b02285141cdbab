/*
 * Turns a caught exception into a readable reason and shows it in a warning box that blocks until
 * it is closed.
 */
#include "FileErrorBox.h"

#include <QMessageBox>

#include <system_error>

QString ErrorReason(const std::exception& error) {
    // The code's message is the bare reason; what() may put other text before it.
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&error))
        return QString::fromStdString(systemError->code().message());
    return QString::fromLocal8Bit(error.what());
}

void ShowFileError(QWidget* owner, const QString& what, const std::string& file,
                   const std::exception& error) {
    // One arg() call fills all three places, so a "%1" inside a file name stays as it is.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("zelkTask"),
                    QObject::tr("Could not %1.\n\nFile: %2\nReason: %3")
                        .arg(what, QString::fromStdString(file), ErrorReason(error)),
                    QMessageBox::Ok, owner);
    // It holds up its owner, not the tray icon, whose clicks keep working.
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
}
