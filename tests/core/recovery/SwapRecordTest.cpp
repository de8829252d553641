/*
 * Checks the swap-copy format in both directions. encodeSwap turns a SwapRecord into bytes, and
 * decodeSwap must either give back every field or refuse the input with an error text that names
 * the reason. The last test ties a record to a real file through diskStampOf and diskChange, which
 * compare the stamp saved in base with the file as it is now. The sample record fills every field
 * with values other than the defaults, so a field the encoder drops shows up as a mismatch.
 */
#include "core/recovery/SwapRecord.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::recovery;
using mw::test::TempDir;
using mw::text::LineBreak;
using mw::text::TextEncoding;

namespace {

// Builds a record owned by a saved file, with CR LF text and a non-default encoding. Its text is
// 33 bytes long, which the truncation case below depends on.
SwapRecord sampleRecord() {
    SwapRecord record;
    record.fileName = u"/home/u/.config/espanso/match/base.yml"_s;
    record.base = {true, 1234, 1700000000123};
    record.lineBreak = LineBreak::CrLf;
    record.encoding = TextEncoding::Windows1252;
    record.swappedAt = QDateTime::fromMSecsSinceEpoch(1700000100456);
    record.text = "matches:\r\n  - trigger: \":caf\xC3\xA9\"\r\n";
    return record;
}

} // namespace

TEST(SwapRecord, EveryFieldComesBack) {
    SwapRecord untitled;
    untitled.untitledName = u"Untitled07"_s;
    untitled.lineBreak = LineBreak::Lf;
    untitled.swappedAt = QDateTime::fromMSecsSinceEpoch(5);
    untitled.text = "a\nb";

    SwapRecord oddPath = sampleRecord();
    // Any path a file system allows, line breaks and non-ASCII letters included.
    oddPath.fileName = u"/tmp/two\nlines \"q\" \u00E9\u4E2D.yml"_s;
    // A base marked as not existing, together with empty text, checks that false and zero values
    // survive the round trip as well as filled ones.
    oddPath.base = {false, 0, 0};
    oddPath.text.clear();

    // The three records cover a saved file, an untitled document with no file name or base, and an
    // unusual path with empty text. owner() labels each one in the failure trace.
    for (const SwapRecord& record : {sampleRecord(), untitled, oddPath}) {
        SCOPED_TRACE(record.owner().toStdString());
        const auto back = decodeSwap(encodeSwap(record));
        ASSERT_TRUE(back.has_value()) << back.error().toStdString();
        EXPECT_EQ(back->fileName, record.fileName);
        EXPECT_EQ(back->untitledName, record.untitledName);
        EXPECT_EQ(back->base, record.base);
        EXPECT_EQ(back->lineBreak, record.lineBreak);
        EXPECT_EQ(back->encoding, record.encoding);
        EXPECT_EQ(back->swappedAt, record.swappedAt);
        EXPECT_EQ(back->text, record.text);
    }
}

TEST(SwapRecord, DamagedOrCutOffCopiesAreRefusedWithTheReason) {
    const QByteArray good = encodeSwap(sampleRecord());
    // headerEnd is the position of the second line break, so the header spans the first two lines.
    // Cutting five bytes before that point leaves the header incomplete.
    const qsizetype headerEnd = good.indexOf('\n', good.indexOf('\n') + 1);
    auto withHeader = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray bytes = good;
        return bytes.replace(from, to);
    };
    QByteArray flipped = good;
    // Changing the byte three from the end touches the text but not its length, so only the
    // checksum can notice.
    flipped[flipped.size() - 3] = 'X';

    // Reasons are matched as substrings. The sample text is 33 bytes, so cutting four bytes gives
    // "29 of 33", and appending "tail" gives four bytes more than recorded.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty file", QByteArray(), "not a swap copy"},
        {"other file", "matches:\n  - trigger: x\n", "not a swap copy"},
        {"newer version", withHeader("copy 1\n", "copy 2\n"), "unknown version (2)"},
        {"cut in the header", good.first(headerEnd - 5), "truncated swap copy (no header)"},
        {"header not JSON", withHeader("{\"", "{x\""), "damaged swap copy (header)"},
        {"cut in the text", good.first(good.size() - 4), "truncated swap copy (29 of 33"},
        {"bytes added", good + "tail", "4 bytes more than recorded"},
        {"text changed", flipped, "checksum differs"},
        {"no owner", withHeader("\"file\":", "\"other\":"), "damaged swap copy (owner)"},
        {"relative owner", withHeader("\"/home/u/", "\"home/u/"), "owner is not a full path"},
        {"unknown line break", withHeader("\"CRLF\"", "\"LFCR\""), "damaged swap copy (header)"},
        {"negative size", withHeader("\"baseSize\":1234", "\"baseSize\":-1"),
         "damaged swap copy (header)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeSwap(c.bytes);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_TRUE(decoded.error().contains(QLatin1StringView(c.reason)))
            << decoded.error().toStdString();
    }
}

TEST(SwapRecord, TellsWhetherTheFileChangedOnDiskSince) {
    TempDir dir;
    const QString path = dir.write(u"base.yml"_s, "matches: []\n");
    SwapRecord record = sampleRecord();
    record.fileName = path;
    record.base = diskStampOf(path);
    // diskStampOf on the 12-byte file records it as existing with size 12, and right after that
    // diskChange reports Unchanged.
    EXPECT_TRUE(record.base.exists);
    EXPECT_EQ(record.base.size, 12);
    EXPECT_EQ(record.diskChange(), DiskChange::Unchanged);

    // Same size, newer time: written since.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("matches: {}\n");
    file.flush();
    // The size stays at 12 bytes and only the modification time moves two seconds ahead, so a
    // change of time alone must be enough for Changed.
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(record.base.modifiedMs + 2000),
                     QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(record.diskChange(), DiskChange::Changed);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(record.diskChange(), DiskChange::Deleted);

    // A document whose file did not exist yet: it stays unchanged until one appears.
    record.base = diskStampOf(path);
    EXPECT_FALSE(record.base.exists);
    EXPECT_EQ(record.diskChange(), DiskChange::Unchanged);
    // Once a file appears where none existed when the stamp was taken, diskChange reports Changed.
    dir.write(u"base.yml"_s, "x");
    EXPECT_EQ(record.diskChange(), DiskChange::Changed);

    // With the file name cleared and an untitled name set, diskChange reports Untitled and
    // displayName gives the untitled name.
    record.fileName.clear();
    record.untitledName = u"Untitled01"_s;
    EXPECT_EQ(record.diskChange(), DiskChange::Untitled);
    EXPECT_EQ(record.displayName(), u"Untitled01"_s);
}
