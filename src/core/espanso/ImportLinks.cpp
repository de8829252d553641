/*
 * Gathers the import links of the active folder's match files, with any errors met on the way, and
 * sorts the links by the given locale's case-insensitive collation. importLinkTarget turns a link
 * into the path it resolves to from the active folder, written with native separators.
 */
#include "core/espanso/ImportLinks.h"

#include "core/model/FileSets.h"

#include <QCollator>
#include <QDir>
#include <algorithm>

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;

ImportLinks gatherImportLinks(const QString& activeFolder, const QLocale& locale) {
    model::ImportedFileList gathered =
        model::gatherImportedFileList(activeFolder, model::ErrorHeading::CheckingImports);
    ImportLinks result;
    result.links = std::move(gathered.gathered);
    result.errors = std::move(gathered.errors);
    // The collator uses the locale passed in, not the default one, so the caller decides the
    // order.
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Links equal but for letter case keep their gathering order.
    std::stable_sort(
        result.links.begin(), result.links.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return result;
}

QString noLinksFoundText() {
    return u"No links found"_s;
}

QString importLinkTarget(const QString& activeFolder, const QString& link) {
    return QDir::toNativeSeparators(model::resolveImportPath(activeFolder, link));
}

} // namespace mw::espanso
