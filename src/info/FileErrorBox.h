#pragma once

// Telling the user why the configuration file could not be read or written.

#include <QString>

#include <exception>
#include <string>

class QWidget;

// The system's reason for a failure, in words a user can act on ("Permission denied").
QString ErrorReason(const std::exception& error);

// A message box over `owner`: what could not be done, the file, and the system's reason.
// `what` completes "Could not ..." (for example "save the task list").
void ShowFileError(QWidget* owner, const QString& what, const std::string& file,
                   const std::exception& error);
