#pragma once

// Qt text in GoogleTest's failure messages as text, not as a row of 2-byte objects.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
