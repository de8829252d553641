#pragma once

#include <QString>
#include <QStringView>

namespace mw::transforms {

// `text` with every tab in [from, to) replaced by as many blanks as there are columns to the
// next tab stop (every `tabSize` columns, at least one blank). Columns count from the start of
// the tab's line with the tabs before it expanded, as the editor shows them; tabs outside the
// range stay. The window passes its selection, or the whole text when nothing (or a column
// block) is selected.
QString tabsToSpaces(QStringView text, qsizetype from, qsizetype to, int tabSize);

} // namespace mw::transforms
