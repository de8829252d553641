#include "core/workspace/FindInFiles.h"

#include "core/model/FileSets.h"
#include "core/text/Trim.h"
#include "core/text/Windows1252.h"

#include <QByteArrayMatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

namespace {

// The Windows-1252 bytes of `text`; nothing when a character has no byte in that code page.
std::optional<QByteArray> encodeWindows1252(const QString& text) {
    static const QString upper = [] {
        QByteArray high(32, '\0');
        for (int i = 0; i < 32; ++i)
            high[i] = static_cast<char>(0x80 + i);
        return text::decodeWindows1252(high);
    }();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        const qsizetype at = upper.indexOf(c);
        if (at < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(0x80 + at));
    }
    return bytes;
}

QByteArray encodeUtf16Le(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

bool isWordChar(char32_t c) {
    return QChar::isLetterOrNumber(c);
}

// Lower-cases ASCII letters only: exact for an ASCII phrase in every form.
QByteArray foldAscii(const QByteArray& bytes) {
    QByteArray folded(bytes.size(), Qt::Uninitialized);
    const char* in = bytes.constData();
    char* out = folded.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = in[i];
        out[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return folded;
}

char32_t utf8Before(const QByteArray& bytes, qsizetype pos) {
    qsizetype start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<uchar>(bytes[start]) & 0xC0) == 0x80)
        --start;
    const QString decoded = QString::fromUtf8(bytes.constData() + start, pos - start);
    const auto ucs4 = decoded.toUcs4();
    return ucs4.isEmpty() ? 0 : ucs4.back();
}

char32_t utf8At(const QByteArray& bytes, qsizetype pos) {
    const qsizetype end = std::min(bytes.size(), pos + 4);
    const QString decoded = QString::fromUtf8(bytes.constData() + pos, end - pos);
    const auto ucs4 = decoded.toUcs4();
    return ucs4.isEmpty() ? 0 : ucs4.front();
}

bool wordBoundaries(const QString& text, qsizetype at, qsizetype length) {
    const bool before = at > 0 && text[at - 1].isLetterOrNumber();
    const bool after = at + length < text.size() && text[at + length].isLetterOrNumber();
    return !before && !after;
}

} // namespace

PhraseMatcher::PhraseMatcher(const QString& phrase, const FileFindOptions& options)
    : phrase_(options.caseSensitive ? phrase : phrase.toLower()), options_(options) {
    for (const QChar c : phrase_)
        if (c.unicode() >= 0x80)
            asciiPhrase_ = false;
    const QByteArray utf8 = phrase_.toUtf8();
    if (const auto ansi = encodeWindows1252(phrase_); ansi && *ansi != utf8)
        patterns_.push_back({Form::Ansi, *ansi});
    patterns_.push_back({Form::Utf16, encodeUtf16Le(phrase_)});
    patterns_.push_back({Form::Utf8, utf8});
}

bool PhraseMatcher::matches(const QByteArray& bytes) const {
    if (phrase_.isEmpty())
        return false;
    if (!options_.caseSensitive && !asciiPhrase_)
        return matchesDecoded(bytes);
    const QByteArray haystack = options_.caseSensitive ? bytes : foldAscii(bytes);
    for (const Pattern& pattern : patterns_)
        if (matchesBytes(haystack, pattern))
            return true;
    return false;
}

bool PhraseMatcher::matchesBytes(const QByteArray& haystack, const Pattern& pattern) const {
    const QByteArrayMatcher matcher(pattern.bytes);
    const qsizetype length = pattern.bytes.size();
    for (qsizetype at = matcher.indexIn(haystack); at >= 0;
         at = matcher.indexIn(haystack, at + 1)) {
        if (!options_.wholeWord)
            return true;
        char32_t before = 0;
        char32_t after = 0;
        const qsizetype end = at + length;
        switch (pattern.form) {
        case Form::Ansi:
            if (at > 0)
                before = text::decodeWindows1252(QByteArrayView(haystack).sliced(at - 1, 1))
                             .front()
                             .unicode();
            if (end < haystack.size())
                after = text::decodeWindows1252(QByteArrayView(haystack).sliced(end, 1))
                            .front()
                            .unicode();
            break;
        case Form::Utf16:
            if (at >= 2)
                before = static_cast<char32_t>(static_cast<uchar>(haystack[at - 2]) |
                                               (static_cast<uchar>(haystack[at - 1]) << 8));
            if (end + 1 < haystack.size())
                after = static_cast<char32_t>(static_cast<uchar>(haystack[end]) |
                                              (static_cast<uchar>(haystack[end + 1]) << 8));
            break;
        case Form::Utf8:
            if (at > 0)
                before = utf8Before(haystack, at);
            if (end < haystack.size())
                after = utf8At(haystack, end);
            break;
        }
        if (!isWordChar(before) && !isWordChar(after))
            return true;
    }
    return false;
}

bool PhraseMatcher::matchesDecoded(const QByteArray& bytes) const {
    QStringList texts = {QString::fromUtf8(bytes), text::decodeWindows1252(bytes)};
    if (bytes.size() >= 2)
        texts.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                        bytes.size() / 2));
    for (const QString& text : texts) {
        // Lower case on both sides, as described; the phrase is lowered already.
        const QString lowered = text.toLower();
        for (qsizetype at = lowered.indexOf(phrase_); at >= 0;
             at = lowered.indexOf(phrase_, at + 1))
            if (!options_.wholeWord || wordBoundaries(lowered, at, phrase_.size()))
                return true;
    }
    return false;
}

bool excludedFromFind(const QString& path) {
    QString name = QDir::fromNativeSeparators(path);
    if (!name.section(u'/', -1).contains(u'.'))
        name += u'.';
    const qsizetype dot = name.indexOf(u'.');
    return dot >= 0 && name.indexOf(u'~', dot + 1) >= 0;
}

QStringList findInFolder(const QString& folder, const QString& phrase,
                         const FileFindOptions& options,
                         const std::function<bool(const QString& name)>& onMatch) {
    QStringList found;
    if (phrase.isEmpty())
        return found;
    const PhraseMatcher matcher(phrase, options);
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList({u"*.yml"_s}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (excludedFromFind(entry.absoluteFilePath()))
            continue;
        QFile file(entry.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (!matcher.matches(file.readAll()))
            continue;
        found.append(entry.fileName());
        if (onMatch && !onMatch(entry.fileName()))
            break;
    }
    return found;
}

QStringList findInTree(const QString& folder, const QString& phrase,
                       const FileFindOptions& options) {
    QStringList found;
    if (phrase.isEmpty())
        return found;
    const PhraseMatcher matcher(phrase, options);
    const QDir root(folder);
    for (const QString& path : model::folderTree(folder)) {
        if (excludedFromFind(path))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && matcher.matches(file.readAll()))
            found.append(root.relativeFilePath(path));
    }
    return found;
}

bool hasOuterSpace(const QString& text) {
    return text::trimText(text) != text;
}

} // namespace mw::workspace
