#pragma once

#include "core/text/Lines.h"
#include "core/text/TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <expected>

namespace mw::recovery {

// What a document's file looked like on disk when its unsaved edits began (when it was loaded,
// reloaded or last saved). A different stamp later means the file changed on disk since.
struct DiskStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedMs = 0; // milliseconds since the epoch

    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
};

// The stamp of the file at `path` now; a missing file gives one that does not exist.
DiskStamp diskStampOf(const QString& path);

// How the file on disk compares with the state a swap copy's edits began from.
enum class DiskChange {
    Untitled,  // the document has no file
    Unchanged, // the file is as it was
    Changed,   // the file was written (or created) since
    Deleted,   // the file existed and is gone
};

// One swap copy: the unsaved text of one document and what it belongs to.
struct SwapRecord {
    QString fileName;     // full path of the document's file; empty for an untitled document
    QString untitledName; // the tab's name of an untitled document ("Untitled01")
    DiskStamp base;       // the file when editing began (not meaningful while untitled)
    text::LineBreak lineBreak = text::LineBreak::None;
    text::TextEncoding encoding = text::TextEncoding::Utf8;
    QDateTime swappedAt; // when the copy was taken
    QByteArray text;     // the document's text in UTF-8

    bool isUntitled() const { return fileName.isEmpty(); }
    // The file name part, or the untitled name.
    QString displayName() const;
    // The file name, or the untitled name.
    QString owner() const { return isUntitled() ? untitledName : fileName; }
    DiskChange diskChange() const;
};

// The bytes of a swap file: a first line naming the format and its version, a second line with
// the owner, the disk stamp, line breaks, encoding, time and the text's length and SHA-256, then
// the text itself. Read back only when every part checks out, so a damaged or cut-off copy is
// never taken for the user's text.
QByteArray encodeSwap(const SwapRecord& record);
// The record in `bytes`, or why it cannot be read ("truncated", "damaged", ...).
std::expected<SwapRecord, QString> decodeSwap(QByteArrayView bytes);

// The names used in swap files and listings.
QString lineBreakName(text::LineBreak lineBreak);
QString encodingName(text::TextEncoding encoding);

} // namespace mw::recovery
