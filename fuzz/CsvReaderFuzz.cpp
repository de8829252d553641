// The CSV reader and the four CSV exports over arbitrary bytes.
// - The reader ends, every record after the first has the first one's field count, and the
//   records it read, written back with every field quoted, read back the same.
// - Each CSV source converts as the reader reads: with every switch off, the converted matches
//   are the records with a trigger, in file order, with their texts unchanged; a conversion
//   presented as a success loads and holds as many matches as its header says.
// The first byte chooses the finishing switches, the rest is the file.
#include "FuzzSupport.h"

#include "core/convert/CsvReader.h"
#include "core/convert/CsvSources.h"
#include "core/convert/SourceText.h"

namespace {

using mw::convert::CsvReader;
using mw::fuzz::finding;

struct Records {
    QList<QStringList> records;
    bool faulted = false;
    qsizetype fieldCount = 0;
};

Records readAll(QStringView text, const QByteArray& input) {
    Records out;
    CsvReader reader(text);
    QStringList fields;
    // A record takes at least one character, an empty text none: more calls than characters
    // plus two mean the reader does not advance.
    for (qsizetype calls = 0;; ++calls) {
        if (calls > text.size() + 2)
            finding(QStringLiteral("the CSV reader does not advance"), input);
        const auto got = reader.next(fields);
        if (!got) {
            out.faulted = true;
            break;
        }
        if (!*got)
            break;
        if (!out.records.isEmpty() && fields.size() != out.records.front().size())
            finding(QStringLiteral("record %1 has %2 fields, the first %3")
                        .arg(out.records.size() + 1)
                        .arg(fields.size())
                        .arg(out.records.front().size()),
                    input);
        out.records.append(fields);
    }
    out.fieldCount = reader.fieldCount();
    if (!out.records.isEmpty() && out.fieldCount != out.records.front().size())
        finding(QStringLiteral("the field count is not the first record's"), input);
    return out;
}

QString quoted(const QList<QStringList>& records) {
    QString text;
    for (const QStringList& record : records) {
        QStringList fields;
        for (QString field : record)
            fields.append(u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"');
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

void checkSource(mw::convert::CsvSource csvSource, mw::convert::Source source, const Records& read,
                 const QByteArray& bytes, std::uint8_t switches) {
    const auto& layout = mw::convert::csvLayout(csvSource);
    std::optional<QList<mw::fuzz::SourceMatch>> expected;
    const bool readable = !read.faulted && read.fieldCount == layout.fieldCount;
    if (readable) {
        expected.emplace();
        for (qsizetype r = layout.header ? 1 : 0; r < read.records.size(); ++r) {
            const QStringList& f = read.records[r];
            if (!f.at(layout.trigger - 1).isEmpty())
                expected->append({f.at(layout.trigger - 1), f.at(layout.replacement - 1),
                                  f.at(layout.label - 1)});
        }
    }
    const auto items = mw::convert::csvItems(bytes, csvSource);
    if (items.has_value() != readable)
        finding(QStringLiteral("the %1 export %2 although the reader %3")
                    .arg(layout.name, items ? QStringLiteral("converts") : QStringLiteral("fails"),
                         read.faulted ? QStringLiteral("faults") : QStringLiteral("reads it")),
                bytes);
    mw::fuzz::convertAndCheck(source, bytes, switches, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = mw::fuzz::bytesOf(data + 1, size - 1);
    const QString text = mw::convert::decodeSourceText(bytes);
    const Records read = readAll(text, bytes);

    const Records again = readAll(quoted(read.records), bytes);
    if (again.faulted || again.records != read.records)
        finding(QStringLiteral("records written back with quotes read back otherwise"), bytes);

    using mw::convert::CsvSource;
    using mw::convert::Source;
    checkSource(CsvSource::AText, Source::AText, read, bytes, data[0]);
    checkSource(CsvSource::Beeftext, Source::Beeftext, read, bytes, data[0]);
    checkSource(CsvSource::PhraseExpander, Source::PhraseExpander, read, bytes, data[0]);
    checkSource(CsvSource::TextExpander, Source::TextExpander, read, bytes, data[0]);
    return 0;
}
