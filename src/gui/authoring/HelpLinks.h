#pragma once

#include <QString>

// The documentation pages the authoring windows link to: Espanso's on espanso.org, the date
// library's format reference on docs.rs.
namespace mw::gui::links {

inline QString espanso(const char* pathAndAnchor) {
    return QStringLiteral("https://espanso.org") + QString::fromLatin1(pathAndAnchor);
}

inline QString strftimeReference() {
    return QStringLiteral("https://docs.rs/chrono/latest/chrono/format/strftime/index.html");
}

} // namespace mw::gui::links
