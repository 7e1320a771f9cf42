#pragma once

#include <QPoint>
#include <QString>
#include <ostream>

// Readable failure messages for the toolkit's values: GoogleTest finds these by the types'
// namespace, which is the global one.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << '(' << point.x() << ", " << point.y() << ')';
}
