#include "gui/shell/Icons.h"

namespace mw::gui {

QIcon appIcon(const QString& name) {
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

} // namespace mw::gui
