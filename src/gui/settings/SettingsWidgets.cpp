/*
 * Holds builders for the settings pages' controls, which give each control its object name and
 * accessible name. It also holds `changeSettings`, the path every immediate settings write goes
 * through: open the file, apply the change, write it back, and report any failure through the
 * workbench's prompts.
 */
#include "gui/settings/SettingsWidgets.h"

#include "core/settings/IniFile.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

QCheckBox* settingsCheckBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    // Trimming drops padding such as the trailing spaces in "Use default style    ".
    box->setAccessibleName(caption.trimmed());
    return box;
}

QSpinBox* settingsSpinBox(const char* name, int minimum, int maximum, const QString& hint,
                          const QString& accessibleName) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setToolTip(hint);
    box->setAccessibleName(accessibleName);
    // Typing is blocked through the spin box's line edit, but the arrows still step the value; if
    // no line edit is found, nothing is changed.
    if (auto* text = box->findChild<QLineEdit*>())
        text->setReadOnly(true);
    return box;
}

QLabel* settingsLink(const char* name, const QString& caption) {
    // The caption is HTML-escaped so that characters such as & or < show as text. The "#" target
    // is not opened here; pages act on `linkActivated` instead.
    auto* link = new QLabel(u"<a href=\"#\">%1</a>"_s.arg(caption.toHtmlEscaped()));
    link->setObjectName(QString::fromLatin1(name));
    link->setAccessibleName(caption);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}

// If the file cannot be opened, the error is shown and `change` never runs. If writing back fails,
// the error is shown and false is returned. Each call opens the file afresh, so values written by
// earlier calls are kept.
bool changeSettings(Workbench& workbench, const std::function<void(settings::IniFile&)>& change) {
    auto ini = settings::IniFile::open(workbench.settingsFilePath());
    if (!ini) {
        workbench.prompts().error(u"Settings"_s, ini.error());
        return false;
    }
    change(*ini);
    if (const auto written = ini->writeBack(); !written) {
        workbench.prompts().error(u"Settings"_s, written.error());
        return false;
    }
    return true;
}

} // namespace mw::gui
