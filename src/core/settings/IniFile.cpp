/*
 * Holds a settings file as a list of sections, each a list of lines that keep their original raw
 * text, so rewriting preserves comments, blank lines, spacing and unknown entries. fromBytes
 * splits the bytes into sections and key lines; reads look a key up by section and key name
 * ignoring letter case; writes change a line's value and mark it modified, or append new lines and
 * sections. toBytes rebuilds the text using the raw line for every unmodified line, and writeBack
 * replaces the file atomically. Dates are stored in the locale's short format with a four-digit
 * year.
 */
#include "core/settings/IniFile.h"

#include "core/text/AtomicFile.h"
#include "core/text/FileRead.h"
#include "core/text/Utf8.h"

#include <QDir>
#include <QFileInfo>

namespace mw::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

// Stripped only from the very start when reading, and always written at the start by toBytes.
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

// Called with trimmed text, so an indented comment still counts as one.
bool isComment(const QString& trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// Base 10 with surrounding spaces allowed; "1.0" or "yes" give nullopt.
std::optional<qlonglong> parseInteger(const QString& text) {
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

// The locale's short date format with the year widened to four digits, so a date read back never
// lands in another century.
QString fullYearFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "M/d/yy" becomes "M/d/yyyy"; a format that already has "yyyy" is returned as is.
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}

} // namespace

IniFile::IniFile(const QLocale& locale) : locale_(locale) {}

// A missing file is not an error: it gives an empty store that keeps the path, so a later
// writeBack creates the file. A folder or an unreadable file returns a message.
std::expected<IniFile, QString> IniFile::open(const QString& path, const QLocale& locale) {
    const QFileInfo info(path);
    if (!info.exists()) {
        IniFile ini(locale);
        ini.path_ = path;
        return ini;
    }
    if (info.isDir())
        return std::unexpected(u"%1 is a folder, not a settings file"_s.arg(path));
    const auto bytes = text::readFileBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    IniFile ini = fromBytes(*bytes, locale);
    ini.path_ = path;
    return ini;
}

IniFile IniFile::fromBytes(const QByteArray& bytes, const QLocale& locale) {
    IniFile ini(locale);
    QByteArrayView data(bytes);
    if (data.startsWith(Utf8Bom))
        data = data.sliced(3);
    // Only the first mark is the byte order mark; a second one is text and is written back.
    QStringList lines = text::utf8Text(data).split(u'\n');
    // "a=1\nb=2\n" splits into three parts and the empty last one is dropped; "a=1\n\n" keeps one
    // empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line, not an empty line

    for (QString& raw : lines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString trimmed = raw.trimmed();
        const qsizetype close = trimmed.indexOf(u']');
        // A header needs a leading '[' and a ']' somewhere after it; "[ Editor ] ; note" names the
        // section "Editor" while the whole line stays in raw for writing back.
        if (trimmed.startsWith(u'[') && close > 0) {
            ini.sections_.append(Section{trimmed.sliced(1, close - 1).trimmed(), raw, true, {}});
            continue;
        }
        // Lines before the first header go into a headerless preamble, which lookups by name never
        // match.
        if (ini.sections_.isEmpty())
            ini.sections_.append(Section{QString(), QString(), false, {}});
        Line line{QString(), QString(), raw, false};
        const qsizetype equals = raw.indexOf(u'=');
        // A key needs text before '=', so "=x" stays a plain line. The value keeps everything
        // after '=', spaces included.
        if (!trimmed.isEmpty() && !isComment(trimmed) && equals > 0) {
            line.key = raw.first(equals).trimmed();
            line.value = raw.sliced(equals + 1);
        }
        ini.sections_.last().lines.append(line);
    }
    return ini;
}

// Every line is written with CRLF and the file always starts with a byte order mark, whatever the
// input used.
QByteArray IniFile::toBytes() const {
    QString text;
    for (const Section& section : sections_) {
        if (section.hasHeader) {
            text += section.headerRaw.isEmpty() ? u'[' + section.name + u']' : section.headerRaw;
            text += u"\r\n"_s;
        }
        for (const Line& line : section.lines) {
            // Keyless lines and unmodified key lines come out exactly as read; only a changed
            // value is rebuilt as key=value.
            text += line.key.isEmpty() || !line.modified ? line.raw : line.key + u'=' + line.value;
            text += u"\r\n"_s;
        }
    }
    return QByteArray(Utf8Bom) + text.toUtf8();
}

// Any failure to open gives an empty store with no path, on which writeBack returns an error.
IniFile IniFile::openOrDefaults(const QString& path) {
    auto ini = open(path);
    return ini ? std::move(*ini) : IniFile();
}

std::expected<void, QString> IniFile::writeBack() const {
    if (path_.isEmpty())
        return std::unexpected(u"The settings store has no file name"_s);
    const QDir folder = QFileInfo(path_).absoluteDir();
    // A missing folder is created first, so a settings file can be written into a fresh profile
    // location.
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return std::unexpected(u"Cannot create the folder %1"_s.arg(folder.path()));
    return text::writeFileAtomic(path_, toBytes());
}

IniFile::Section* IniFile::findSection(const QString& name) {
    // The first header with that name wins; later duplicate sections are invisible to reads and
    // writes but are still affected by deleteKey and eraseSection.
    for (Section& section : sections_) {
        if (section.hasHeader && section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

IniFile::Section& IniFile::sectionForWriting(const QString& name) {
    if (Section* existing = findSection(name))
        return *existing;
    // A blank line before a new section keeps the file readable by hand.
    if (!sections_.isEmpty()) {
        QList<Line>& previous = sections_.last().lines;
        const bool endsBlank =
            !previous.isEmpty() && previous.last().key.isEmpty() && isBlank(previous.last().raw);
        const bool emptyPreamble = !sections_.last().hasHeader && previous.isEmpty();
        if (!endsBlank && !emptyPreamble)
            previous.append(Line{});
    }
    // An empty headerRaw makes toBytes write the header as "[name]".
    sections_.append(Section{name, QString(), true, {}});
    return sections_.last();
}

bool IniFile::hasSection(const QString& section) const {
    return findSection(section) != nullptr;
}

// The first matching key in the first matching section is returned, with its value untrimmed.
std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    for (const Line& line : found->lines) {
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return line.value;
    }
    return std::nullopt;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return value(section, key).has_value();
}

QStringList IniFile::sectionLines(const QString& section) const {
    QStringList result;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->lines) {
            // Rebuilt as key=value, so comments, blank lines and spacing around the key are left
            // out.
            if (!line.key.isEmpty())
                result.append(line.key + u'=' + line.value);
        }
    }
    return result;
}

QString IniFile::readText(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    const std::optional<QString> text = value(section, key);
    if (!text)
        return def;
    const std::optional<qlonglong> number = parseInteger(*text);
    // Any nonzero integer is true, so "2" and "-1" read as true; text that is not an integer gives
    // def.
    return number ? *number != 0 : def;
}

int IniFile::readInt(const QString& section, const QString& key, int def) const {
    const std::optional<QString> text = value(section, key);
    if (!text)
        return def;
    bool ok = false;
    // Text outside int's range fails toInt and gives def, as does text that is not a number.
    const int number = text->trimmed().toInt(&ok, 10);
    return ok ? number : def;
}

QDate IniFile::readDate(const QString& section, const QString& key, const QDate& def) const {
    const std::optional<QString> text = value(section, key);
    if (!text)
        return def;
    const QDate date = dateFromText(text->trimmed());
    return date.isValid() ? date : def;
}

bool IniFile::writeText(const QString& section, const QString& key, const QString& value) {
    // A value must fit on one line; one with a line break is refused and nothing changes.
    if (value.contains(u'\n') || value.contains(u'\r'))
        return false;
    Section& target = sectionForWriting(section);
    for (Line& line : target.lines) {
        // A match keeps the key's stored spelling, and writing the same value again does not mark
        // the line modified, so its raw text is kept.
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            if (line.value != value) {
                line.value = value;
                line.modified = true;
            }
            return true;
        }
    }
    // After the last non-blank line, so the blank line before the next section stays in place.
    qsizetype at = target.lines.size();
    // With lines [a=1, "", ""] the new line goes at index 1, before the two blank lines.
    while (at > 0 && target.lines[at - 1].key.isEmpty() && isBlank(target.lines[at - 1].raw))
        --at;
    // The empty raw with modified set makes toBytes write it as key=value.
    target.lines.insert(at, Line{key, value, QString(), true});
    return true;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeText(section, key, value ? u"1"_s : u"0"_s);
}

void IniFile::writeInt(const QString& section, const QString& key, int value) {
    writeText(section, key, QString::number(value));
}

void IniFile::writeDate(const QString& section, const QString& key, const QDate& value) {
    writeText(section, key, dateToText(value));
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    // Unlike reads, every section with this name is cleaned, not only the first.
    for (Section& candidate : sections_) {
        if (!candidate.hasHeader || candidate.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        candidate.lines.removeIf([&key](const Line& line) {
            return !line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0;
        });
    }
}

void IniFile::eraseSection(const QString& section) {
    // Removes the header and all its lines, for each section of that name; the preamble never
    // matches.
    sections_.removeIf([&section](const Section& candidate) {
        return candidate.hasHeader && candidate.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

QString IniFile::readText(const TextKey& key) const {
    const std::optional<QString> text = value(key.key.section, key.key.name);
    // Only a missing key gives the default; a key present with an empty value reads as empty.
    return text ? *text : key.defaultText();
}

bool IniFile::readBool(const BoolKey& key) const {
    return readBool(key.key.section, key.key.name, key.defaultValue);
}

int IniFile::readInt(const IntKey& key) const {
    return readInt(key.key.section, key.key.name, key.defaultValue);
}

QDate IniFile::readDate(const DateKey& key) const {
    // A missing or unreadable date reads as today.
    return readDate(key.key.section, key.key.name, QDate::currentDate());
}

bool IniFile::writeText(const TextKey& key, const QString& value) {
    return writeText(key.key.section, key.key.name, value);
}

void IniFile::writeBool(const BoolKey& key, bool value) {
    writeBool(key.key.section, key.key.name, value);
}

void IniFile::writeInt(const IntKey& key, int value) {
    writeInt(key.key.section, key.key.name, value);
}

void IniFile::writeDate(const DateKey& key, const QDate& value) {
    writeDate(key.key.section, key.key.name, value);
}

bool IniFile::hasKey(const SettingKey& key) const {
    return hasKey(key.section, key.name);
}

void IniFile::deleteKey(const SettingKey& key) {
    deleteKey(key.section, key.name);
}

QString IniFile::dateToText(const QDate& date) const {
    return locale_.toString(date, fullYearFormat(locale_));
}

QDate IniFile::dateFromText(const QString& text) const {
    // A two-digit year (written by hand or by another program) means this century; Qt alone
    // would read it as 19xx.
    const QString shortFormat = locale_.dateFormat(QLocale::ShortFormat);
    if (!shortFormat.contains(u"yyyy"_s)) {
        // "5/6/24" under a two-digit short format parses to 1924 and is returned as 2024.
        const QDate twoDigitYear = locale_.toDate(text, shortFormat);
        if (twoDigitYear.isValid())
            return twoDigitYear.addYears(100);
    }
    // Locales whose short format already uses "yyyy" come straight here, as does text the
    // two-digit format could not parse.
    return locale_.toDate(text, fullYearFormat(locale_));
}

} // namespace mw::settings
