#pragma once

#include <QIcon>
#include <QString>

namespace mw::gui {

// One of the program's own icons ("new", "save", "syncedit-create", ...). Drawn from its SVG
// source at the size and device pixel ratio asked for, so it stays sharp on any screen; the
// rendered PNG sizes stand in for an icon without SVG source.
QIcon appIcon(const QString& name);

// The program's own icon (window, start page, about box).
QIcon programIcon();

} // namespace mw::gui
