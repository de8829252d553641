#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class Prompts;

// The conversion switches as the settings dialog's "Convert" page (`TabCnv`) shows them: the
// explanation, one check box per switch and the link to the help page. Ticking a box writes
// nothing; store() puts all five keys into the store when the dialog saves.
class ConvertSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit ConvertSettingsPage(Prompts& prompts, QWidget* parent = nullptr);

    void load(const settings::IniFile& ini);
    void store(settings::IniFile& ini) const;

private:
    QCheckBox* chkCnvSort_;
    QCheckBox* chkCnvWd_;
    QCheckBox* chkCnvCase_;
    QCheckBox* chkCnvDup_;
    QCheckBox* chkCnvLn_;
};

} // namespace mw::gui
