#include "core/convert/SourceText.h"

#include "core/text/TextFile.h"

#include <QStringDecoder>

namespace mw::convert {

QString decodeSourceText(QByteArrayView bytes) {
    // Qt's decoder is the fast path for the usual, valid file; it skips the byte order mark and,
    // being stateless, reports a sequence cut off at the end as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return text::decodeTextBytes(bytes);
}

} // namespace mw::convert
