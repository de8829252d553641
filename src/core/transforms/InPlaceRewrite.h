#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <expected>
#include <optional>

namespace mw::transforms {

// Writing a transform's result over the file it came from.

// Why `rewritten` may not replace `original`, or nothing: a file that does not load (before or
// after) or holds documents after its first (which the rewrites do not read), a comment of
// `original` that `rewritten` no longer holds, or a key or scalar value it no longer holds
// (counted with repeats, aliases aside). The transforms that go through the YAML
// emitter drop comments and may drop sections; writing over the file must never lose them.
std::optional<QString> rewriteLoss(QStringView original, QStringView rewritten);

// The file's new bytes: `rewrittenUtf8` (a transform's text without its header, CR LF breaks)
// with the line breaks of `original`'s first break (LF when it has none) in `original`'s
// encoding. With `guarded`, refuses with rewriteLoss's reason whenever something would be lost.
std::expected<QByteArray, QString> inPlaceBytes(const QByteArray& original,
                                                QByteArrayView rewrittenUtf8, bool guarded);

} // namespace mw::transforms
