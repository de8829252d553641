#pragma once

#include "core/settings/SettingKey.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <expected>
#include <optional>

namespace mw::settings {

// An INI file held in memory. Section and key names are compared ignoring letter case; the
// spelling first seen (in the file, or by the first write) is the one written. Sections, keys,
// comments and lines this program does not know keep their place and text through a round trip.
// Where a file repeats a section or key, the first one is read and written, and deleting removes
// all of them.
//
// Values are plain texts: booleans "1"/"0" (any non-zero integer reads as true), integers in
// decimal, dates in the locale's short date format with a four-digit year. A value that does not
// parse gives the default.
class IniFile {
public:
    // An empty store with no file behind it.
    explicit IniFile(const QLocale& locale = QLocale::system());

    // Reads the whole file. A missing file is an empty store that writeBack() creates; a file
    // that exists but cannot be read is an error with the system's message.
    static std::expected<IniFile, QString> open(const QString& path,
                                                const QLocale& locale = QLocale::system());
    // The store every command reads its settings from: the file's, or, when the file cannot be
    // read, an empty store without a file name, so reads give the defaults and a write-back
    // fails with a message rather than replacing a file that could not be read.
    static IniFile openOrDefaults(const QString& path);
    // Parses UTF-8 text, with or without a byte order mark, with CR LF or LF line ends.
    static IniFile fromBytes(const QByteArray& bytes, const QLocale& locale = QLocale::system());

    // The whole file as written: UTF-8 with a byte order mark, CR LF after every line.
    QByteArray toBytes() const;
    // Replaces the file at path() atomically with toBytes(), creating its folder when missing.
    // On failure the old file is untouched and the system's message is returned.
    std::expected<void, QString> writeBack() const;

    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    const QLocale& locale() const { return locale_; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // The section's entries as "key=value" lines, in file order; comments are left out.
    QStringList sectionLines(const QString& section) const;
    // The value as stored, or nothing when the key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const;

    QString readText(const QString& section, const QString& key, const QString& def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    int readInt(const QString& section, const QString& key, int def) const;
    QDate readDate(const QString& section, const QString& key, const QDate& def) const;

    // A value holding a line break (CR or LF) cannot stand on one settings line, where it would
    // end the line and start other keys or sections: it is not written, the store stays as it
    // was and the write gives false.
    bool writeText(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeDate(const QString& section, const QString& key, const QDate& value);

    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // Keys of the settings table, with the table's defaults.
    QString readText(const TextKey& key) const;
    bool readBool(const BoolKey& key) const;
    int readInt(const IntKey& key) const;
    QDate readDate(const DateKey& key) const;
    bool writeText(const TextKey& key, const QString& value);
    void writeBool(const BoolKey& key, bool value);
    void writeInt(const IntKey& key, int value);
    void writeDate(const DateKey& key, const QDate& value);
    bool hasKey(const SettingKey& key) const;
    void deleteKey(const SettingKey& key);

    // The text form of dates in this store's locale.
    QString dateToText(const QDate& date) const;
    // Invalid when `text` is not a date in that form.
    QDate dateFromText(const QString& text) const;

private:
    struct Line {
        QString key; // empty: a comment, blank or unparsed line, written back as `raw`
        QString value;
        QString raw;           // the line as read
        bool modified = false; // written since reading: `raw` is stale
    };
    struct Section {
        QString name;
        QString headerRaw;     // the header line as read; empty for a new section
        bool hasHeader = true; // false: the lines before the first header
        QList<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    Section& sectionForWriting(const QString& name);

    QString path_;
    QLocale locale_;
    QList<Section> sections_;
};

} // namespace mw::settings
