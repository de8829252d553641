#pragma once

#include <QString>
#include <QStringList>

namespace mw::settings {

class IniFile;

// How the settings dialog shows and stores the keys of its General, Style and Sort pages.

// The line-number list: 0 "Do not show line numbers", 1 every line, 2 every fifth line.
int lineNumberEntry(bool showLineNumbers, bool numberEveryLine);
// `ShowLineNum` = entry is not 0; `LineNumEvery` = entry is 1 (entry 0 leaves it as it is).
void writeLineNumberEntry(IniFile& ini, int entry);

// The wrap list: 0 "Do not wrap lines", 1 at the right margin, 2 at the window edge.
// `WordWrapLines` = entry is not 0; `WrapToWindow` = entry is 2.
void writeWrapEntry(IniFile& ini, int entry);

// The default editor style: Consolas at 11 points.
inline constexpr int kDefaultFontSize = 11;
QString defaultFontName();
bool isDefaultStyle(const QString& fontName, int pointSize);
// "Sample - " + name + " " + size + " point size".
QString styleSampleText(const QString& fontName, int pointSize);

// The sort list's four match kinds, in the default order (single, basic, multi, regex).
QStringList sortKindNames();
// The kinds as the list shows them for the stored positions of section "Yaml": starting from
// the default order, each kind is moved to its stored position in turn; a position outside 0 to 3
// leaves it where it is.
QStringList sortKindOrder(const IniFile& ini);
// Stores each kind's position in `order` and `SortTypes` (false when all matches sort together).
void writeSortOrder(IniFile& ini, const QStringList& order, bool sortAllTogether);

} // namespace mw::settings
