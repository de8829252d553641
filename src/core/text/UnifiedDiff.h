#pragma once

#include <QString>
#include <QStringView>

namespace mw::text {

// A unified diff (as `diff -u` writes it) that turns `before` into `after`, with `context`
// unchanged lines around each change, under the headers "--- beforeName" and "+++ afterName".
// Lines compare with their line breaks, so a change of line end alone shows as a changed line,
// and a last line without a break is followed by "\ No newline at end of file". The diff's own
// lines end with CR LF. Empty when the texts are equal.
//
// The edit script is the shortest one while it stays short; past a few thousand differing lines
// the changed middle is shown as one removal and one insertion, so a file rewritten throughout
// costs linear time and memory.
QString unifiedDiff(QStringView before, QStringView after, const QString& beforeName,
                    const QString& afterName, int context = 3);

} // namespace mw::text
