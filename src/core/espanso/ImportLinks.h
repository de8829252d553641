#pragma once

#include "core/model/ParserErrorReport.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The links of the "Imports" menu: the files the active folder's match files import.
namespace mw::espanso {

struct ImportLinks {
    QStringList links; // as gathered, sorted case-insensitively in the locale's order
    model::ParserErrorReport errors{model::ReportReader::ImportedFiles};
};

// Gathers the `imports` of the match files directly in `activeFolder`; files that fail to load
// are reported with the heading "YAML parser error on checking for imports in file:".
ImportLinks gatherImportLinks(const QString& activeFolder, const QLocale& locale = QLocale());

// The one item of an empty links menu.
QString noLinksFoundText();

// The file a link opens: a relative link is taken against the active folder.
QString importLinkTarget(const QString& activeFolder, const QString& link);

} // namespace mw::espanso
