#pragma once

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class Prompts;
class Workbench;

// The conversion switches as the settings dialog's "Convert" page (`TabCnv`) shows them: the
// explanation, one check box per switch and the link to the help page. Ticking a box writes
// nothing; store() puts all five keys into the store.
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

// "Convert settings": the page alone with "&Cancel" and "&Save". Save writes the five keys to
// the settings file at once and closes; Cancel leaves the file as it is.
class ConvertSettingsDialog : public QDialog {
    Q_OBJECT
public:
    ConvertSettingsDialog(Workbench& workbench, QWidget* parent = nullptr);

private:
    void BtnSaveClick();

    Workbench& workbench_;
    ConvertSettingsPage* page_;
};

} // namespace mw::gui
