/*
 * Serialises one document's unsaved text into swap-file bytes and reads them back, and compares
 * the owning file on disk with the stamp taken when editing began. encodeSwap writes a
 * magic-and-version line, a compact JSON header line, then the raw text. decodeSwap checks these
 * in the same order and gives up at the first mismatch with a message saying why. The two name
 * tables are used both ways, by nameIn when writing and valueIn when reading, so a line break or
 * encoding must be in its table to survive a round trip.
 */
#include "core/recovery/SwapRecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace mw::recovery {

namespace {

// The first line is this text, one space and kVersion; decodeSwap rejects any other version number
// with its own message.
constexpr QByteArrayView kMagic = "Matchwright swap copy";
constexpr int kVersion = 1;

// valueIn takes the first entry whose name matches, so each name must be unique within its table.
constexpr std::array kLineBreaks = {
    std::pair{text::LineBreak::CrLf, "CRLF"},
    std::pair{text::LineBreak::Lf, "LF"},
    std::pair{text::LineBreak::Cr, "CR"},
    std::pair{text::LineBreak::None, "none"},
};

constexpr std::array kEncodings = {
    std::pair{text::TextEncoding::Utf8, "UTF-8"},
    std::pair{text::TextEncoding::Utf8Bom, "UTF-8 with BOM"},
    std::pair{text::TextEncoding::Utf16LE, "UTF-16LE"},
    std::pair{text::TextEncoding::Utf16BE, "UTF-16BE"},
    std::pair{text::TextEncoding::Windows1252, "Windows-1252"},
};

// Linear search; a value missing from the table gives an empty name, which valueIn would reject
// when the copy is read back.
template <typename Table, typename Value> QString nameIn(const Table& table, Value value) {
    for (const auto& [known, name] : table)
        if (known == value)
            return QString::fromLatin1(name);
    return QString();
}

// Returns false and leaves *value untouched for an unknown name, including the empty string that a
// missing or non-string field converts to.
template <typename Table, typename Value>
bool valueIn(const Table& table, const QString& name, Value* value) {
    for (const auto& [known, knownName] : table)
        if (name == QLatin1StringView(knownName)) {
            *value = known;
            return true;
        }
    return false;
}

// Hex text of the digest; the header stores it as a string and decodeSwap compares it byte for
// byte with a fresh digest of the text.
QByteArray sha256Hex(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A whole number stored in JSON (a double, exact up to 2^53).
bool readWhole(const QJsonObject& header, const char* key, qint64* value) {
    const QJsonValue field = header.value(QLatin1StringView(key));
    if (!field.isDouble())
        return false;
    const double number = field.toDouble();
    // JSON numbers are doubles, so this rejects negatives, anything above 2^53 and fractions: 12.5
    // casts to 12, which differs from 12.5, so the field fails.
    if (number < 0 || number > 9007199254740992.0 ||
        number != static_cast<double>(static_cast<qint64>(number)))
        return false;
    *value = static_cast<qint64>(number);
    return true;
}

std::unexpected<QString> damaged(const QString& what) {
    return std::unexpected(u"damaged swap copy (%1)"_s.arg(what));
}

} // namespace

// An empty path or missing file gives the default stamp {false, 0, 0}, so two missing files always
// compare equal.
DiskStamp diskStampOf(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QString SwapRecord::displayName() const {
    return isUntitled() ? untitledName : QFileInfo(fileName).fileName();
}

// The stamp now is compared with base on all three fields. Any difference counts as Changed,
// including a file that did not exist at base and now does; only a file present at base and absent
// now counts as Deleted.
DiskChange SwapRecord::diskChange() const {
    if (isUntitled())
        return DiskChange::Untitled;
    const DiskStamp now = diskStampOf(fileName);
    if (now == base)
        return DiskChange::Unchanged;
    return base.exists && !now.exists ? DiskChange::Deleted : DiskChange::Changed;
}

QString lineBreakName(text::LineBreak lineBreak) {
    return nameIn(kLineBreaks, lineBreak);
}

QString encodingName(text::TextEncoding encoding) {
    return nameIn(kEncodings, encoding);
}

// Sizes and times are stored as JSON doubles, which is why readWhole bounds them on the way back.
// The length and SHA-256 cover only the text, not the header.
QByteArray encodeSwap(const SwapRecord& record) {
    QJsonObject header;
    if (record.isUntitled())
        header.insert(u"untitled"_s, record.untitledName);
    else
        header.insert(u"file"_s, record.fileName);
    header.insert(u"baseExists"_s, record.base.exists);
    header.insert(u"baseSize"_s, static_cast<double>(record.base.size));
    header.insert(u"baseModified"_s, static_cast<double>(record.base.modifiedMs));
    header.insert(u"lineBreak"_s, lineBreakName(record.lineBreak));
    header.insert(u"encoding"_s, encodingName(record.encoding));
    header.insert(u"swapped"_s, static_cast<double>(record.swappedAt.toMSecsSinceEpoch()));
    header.insert(u"textBytes"_s, static_cast<double>(record.text.size()));
    header.insert(u"sha256"_s, QString::fromLatin1(sha256Hex(record.text)));

    // The text follows the second newline untouched, so it may itself contain any bytes including
    // newlines.
    const QByteArray first = kMagic.toByteArray() + ' ' + QByteArray::number(kVersion) + '\n';
    const QByteArray second = QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
    QByteArray bytes;
    bytes.reserve(first.size() + second.size() + record.text.size());
    bytes.append(first).append(second).append(record.text);
    return bytes;
}

// Checks run in file order: magic and version, header JSON, owner, required fields, text length,
// then checksum; the first failure decides the message.
std::expected<SwapRecord, QString> decodeSwap(QByteArrayView bytes) {
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArrayView first = firstEnd < 0 ? bytes : bytes.first(firstEnd);
    // The space must follow the magic directly, so a line that merely begins with the same text
    // but continues differently is not accepted.
    if (!first.startsWith(kMagic) || first.size() <= kMagic.size() || first[kMagic.size()] != ' ')
        return std::unexpected(u"not a swap copy"_s);
    bool numeric = false;
    // Everything after the space must parse as a number; "1" passes, "1x" or an empty remainder
    // gives "not a swap copy".
    const int version = first.sliced(kMagic.size() + 1).toInt(&numeric);
    if (!numeric)
        return std::unexpected(u"not a swap copy"_s);
    if (version != kVersion)
        return std::unexpected(u"swap copy of an unknown version (%1)"_s.arg(version));
    const QByteArrayView rest = bytes.sliced(firstEnd + 1);
    const qsizetype secondEnd = rest.indexOf('\n');
    if (secondEnd < 0)
        return std::unexpected(u"truncated swap copy (no header)"_s);

    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(rest.first(secondEnd).toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return damaged(u"header"_s);
    const QJsonObject header = document.object();

    SwapRecord record;
    const QJsonValue file = header.value(u"file"_s);
    const QJsonValue untitled = header.value(u"untitled"_s);
    // Exactly one of "file" and "untitled" must be a string: both present or both absent is
    // damaged.
    if (file.isString() == untitled.isString())
        return damaged(u"owner"_s);
    if (file.isString()) {
        record.fileName = file.toString();
        // Only full paths are accepted, because diskChange and the listings use fileName as
        // stored, without resolving it.
        if (!QDir::isAbsolutePath(record.fileName))
            return damaged(u"owner is not a full path"_s);
    } else {
        record.untitledName = untitled.toString();
        if (record.untitledName.isEmpty())
            return damaged(u"owner"_s);
    }
    qint64 swapped = 0;
    qint64 textBytes = 0;
    // Every field is required and parsed straight into the record; a failure part way leaves the
    // record half filled, but it is discarded with the error.
    if (!header.value(u"baseExists"_s).isBool() ||
        !readWhole(header, "baseSize", &record.base.size) ||
        !readWhole(header, "baseModified", &record.base.modifiedMs) ||
        !readWhole(header, "swapped", &swapped) || !readWhole(header, "textBytes", &textBytes) ||
        !valueIn(kLineBreaks, header.value(u"lineBreak"_s).toString(), &record.lineBreak) ||
        !valueIn(kEncodings, header.value(u"encoding"_s).toString(), &record.encoding))
        return damaged(u"header"_s);
    record.base.exists = header.value(u"baseExists"_s).toBool();
    record.swappedAt = QDateTime::fromMSecsSinceEpoch(swapped);

    const QByteArrayView text = rest.sliced(secondEnd + 1);
    // Too few bytes means the copy was cut off; too many means the header and text disagree. With
    // textBytes 100 and 60 bytes present the message reads "60 of 100 bytes of text".
    if (text.size() < textBytes)
        return std::unexpected(
            u"truncated swap copy (%1 of %2 bytes of text)"_s.arg(text.size()).arg(textBytes));
    if (text.size() > textBytes)
        return damaged(u"%1 bytes more than recorded"_s.arg(text.size() - textBytes));
    // A missing "sha256" field converts to an empty string, which never equals a digest, so it
    // fails here.
    if (sha256Hex(text) != header.value(u"sha256"_s).toString().toLatin1())
        return damaged(u"the text's checksum differs"_s);
    record.text = text.toByteArray();
    return record;
}

} // namespace mw::recovery
