/*
 * Encodes and decodes the open request messages. Each frame is a 32-bit little-endian id and a
 * 32-bit little-endian data length, followed by the data. The data of an open request is text
 * holding FileName and SearchTerm items written as name=value, separated by ';', with values
 * quoted and each '"' doubled; it is stored as UTF-16 little-endian units ending in a zero unit.
 * An answer frame carries one signed 32-bit result. readFrame reports a frame it has not fully
 * received as empty, so a reader can call it again once more bytes arrive.
 */
#include "core/platform/OpenRequest.h"

#include <QStringList>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace mw::platform {

namespace {

void appendLe32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// The caller must have checked that four bytes exist at `at`; readFrame checks its sizes before
// each read.
quint32 readLe32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

QString quoted(const QString& value) {
    QString text = value;
    // For example a"b becomes "a""b".
    text.replace(u'"', u"\"\""_s);
    return u'"' + text + u'"';
}

} // namespace

QByteArray encodeFrame(const Frame& frame) {
    QByteArray bytes;
    bytes.reserve(kFrameHeaderSize + frame.data.size());
    appendLe32(bytes, frame.id);
    appendLe32(bytes, static_cast<quint32>(frame.data.size()));
    bytes.append(frame.data);
    return bytes;
}

// Three outcomes: an error when the declared length is too large, an empty optional when the
// header or data is not yet complete, and otherwise the frame. Bytes after the frame are ignored
// here.
std::expected<std::optional<Frame>, QString> readFrame(QByteArrayView bytes) {
    if (bytes.size() < kFrameHeaderSize)
        return std::optional<Frame>{};
    const quint32 length = readLe32(bytes, 4);
    // Checked before waiting for the data, so an oversized length is refused as soon as the header
    // arrives.
    if (length > static_cast<quint32>(kMaxFrameData))
        return std::unexpected(
            u"message of %1 bytes is over the limit of %2 bytes"_s.arg(length).arg(kMaxFrameData));
    const auto size = static_cast<qsizetype>(length);
    if (bytes.size() < kFrameHeaderSize + size)
        return std::optional<Frame>{};
    return std::optional<Frame>{
        Frame{readLe32(bytes, 0), bytes.sliced(kFrameHeaderSize, size).toByteArray()}};
}

QByteArray encodeAnswerFrame(quint32 id, qint32 result) {
    QByteArray data;
    // The result travels as its two's complement bits; for example -1 is sent as 0xFFFFFFFF and
    // decodeAnswer casts it back.
    appendLe32(data, static_cast<quint32>(result));
    return encodeFrame({id, data});
}

std::expected<qint32, QString> decodeAnswer(const Frame& frame, quint32 expectedId) {
    if (frame.id != expectedId)
        return std::unexpected(
            u"answer for message %1, expected %2"_s.arg(frame.id).arg(expectedId));
    if (frame.data.size() != 4)
        return std::unexpected(u"answer of %1 bytes, expected 4"_s.arg(frame.data.size()));
    return static_cast<qint32>(readLe32(frame.data, 0));
}

// A name runs up to '=' or ';'. A segment without '=' is skipped, and so is a trailing name that
// has no '='.
OpenRequest parseOpenRequest(const QString& text) {
    OpenRequest request;
    bool fileNameSeen = false;
    bool searchTermSeen = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype nameStart = i;
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        if (i == n)
            break;
        if (text[i] == u';') {
            ++i;
            continue;
        }
        const QString name = text.sliced(nameStart, i - nameStart);
        ++i;
        QString value;
        // Inside quotes a doubled quote stands for one '"'. Text after the closing quote, up to
        // ';', is appended unquoted, so FileName="a""b"x gives a"bx.
        if (i < n && text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
        }
        while (i < n && text[i] != u';')
            value += text[i++];
        // Steps past the ';', or past the end when the last item has none.
        ++i;

        // Only the first occurrence of a name counts, even when it is empty, and an empty value
        // leaves the field unset: "FileName=;FileName=x" gives no file name.
        const auto take = [&value](bool& seen, std::optional<QString>& field) {
            if (seen)
                return;
            seen = true;
            if (!value.isEmpty())
                field = value;
        };
        // Names compare ignoring letter case, and unknown names are ignored.
        if (name.compare(u"FileName"_s, Qt::CaseInsensitive) == 0)
            take(fileNameSeen, request.fileName);
        else if (name.compare(u"SearchTerm"_s, Qt::CaseInsensitive) == 0)
            take(searchTermSeen, request.searchTerm);
    }
    return request;
}

QString formatOpenRequest(const OpenRequest& request) {
    QStringList items;
    // A field set to an empty string is written as FileName="" and is read back as unset.
    if (request.fileName)
        items.append(u"FileName="_s + quoted(*request.fileName));
    if (request.searchTerm)
        items.append(u"SearchTerm="_s + quoted(*request.searchTerm));
    return items.join(u';');
}

// Each QChar is one UTF-16 unit, so a surrogate pair is written as two units; the reserve makes
// room for the zero unit too.
QByteArray encodeRequestText(const QString& text) {
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    char raw[2];
    for (const QChar c : text) {
        qToLittleEndian(c.unicode(), raw);
        bytes.append(raw, 2);
    }
    bytes.append(2, '\0');
    return bytes;
}

std::expected<QString, QString> decodeRequestText(QByteArrayView data) {
    if (data.isEmpty())
        return std::unexpected(u"request text is empty"_s);
    if (data.size() % 2 != 0)
        return std::unexpected(u"request text has an odd number of bytes"_s);
    // Only the last unit has to be zero; zero units earlier on stay in the text. A buffer of 6
    // bytes gives 2 characters.
    if (data[data.size() - 2] != '\0' || data[data.size() - 1] != '\0')
        return std::unexpected(u"request text is not ended by a zero character"_s);
    QString text;
    const qsizetype length = data.size() / 2 - 1;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text.append(QChar(qFromLittleEndian<quint16>(data.data() + 2 * i)));
    return text;
}

QByteArray encodeOpenRequestFrame(const OpenRequest& request) {
    return encodeFrame({kOpenRequestId, encodeRequestText(formatOpenRequest(request))});
}

// The frame must fill the buffer exactly: a short buffer is "cut short" and extra bytes are an
// error.
std::expected<OpenRequest, QString> decodeOpenRequestFrame(QByteArrayView bytes) {
    const auto frame = readFrame(bytes);
    if (!frame)
        return std::unexpected(frame.error());
    if (!*frame)
        return std::unexpected(u"request is cut short"_s);
    const Frame& whole = **frame;
    if (kFrameHeaderSize + whole.data.size() != bytes.size())
        return std::unexpected(u"request is longer than its header says"_s);
    if (whole.id != kOpenRequestId)
        return std::unexpected(u"message %1 is not an open request"_s.arg(whole.id));
    const auto text = decodeRequestText(whole.data);
    if (!text)
        return std::unexpected(text.error());
    return parseOpenRequest(*text);
}

qsizetype findInText(const QString& text, const QString& term) {
    // Without this check an empty term would match at position 0.
    if (term.isEmpty())
        return -1;
    return text.indexOf(term, 0, Qt::CaseInsensitive);
}

} // namespace mw::platform
