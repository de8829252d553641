#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt strings: the text, followed by its code units in hex so that
// invisible and non-ASCII characters can be told apart.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << "\" [";
    for (qsizetype i = 0; i < text.size(); ++i)
        *os << (i ? " " : "") << std::hex << unsigned{text[i].unicode()} << std::dec;
    *os << ']';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(list[i], os);
    }
    *os << '}';
}
