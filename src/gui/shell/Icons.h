#pragma once

#include <QIcon>
#include <QString>

namespace mw::gui {

// One of the program's own icons ("new", "save", "syncedit-create", ...) in all its sizes.
QIcon appIcon(const QString& name);

} // namespace mw::gui
