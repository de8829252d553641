#pragma once

#include "core/settings/EditorSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class Workbench;

// The settings dialog's "General" page (`TabGen`): the editor's look and behaviour. Every change
// of a control writes its key to the settings file at once; open editors follow on Save.
class GeneralPage : public QWidget {
    Q_OBJECT
public:
    GeneralPage(Workbench& workbench, QWidget* parent = nullptr);

    // Sets the controls from `ini` and the wrap entry of the main window's menu (0 no wrap,
    // 1 at the right margin, 2 at the window edge), writing nothing.
    void load(const settings::IniFile& ini, int wrapEntry);
    int wrapEntry() const;
    // The editor values this page shows, over `base`.
    settings::EditorSettings editorSettings(settings::EditorSettings base) const;
    bool showPath() const;

private:
    void connectWrites();

    Workbench& workbench_;
    bool loading_ = false;
    QComboBox* comboLnNum_;
    QCheckBox* chkLastSet_;
    QCheckBox* chkRtMargin_;
    QSpinBox* editRtMargin_;
    QComboBox* comboWdWrap_;
    QSpinBox* editTabSp_;
    QSpinBox* editIndentSp_;
    QCheckBox* chkHints_;
    QCheckBox* chkLnBg_;
    QCheckBox* chkZoom_;
    QCheckBox* chkPath_;
    QCheckBox* chkSwap_;
    QSpinBox* editSwapSec_;
};

} // namespace mw::gui
