#include "gui/convert/ConvertSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw::gui {

namespace {
QCheckBox* addCheckBox(QVBoxLayout* layout, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}
} // namespace

ConvertSettingsPage::ConvertSettingsPage(Prompts& prompts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabCnv"));
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral(" Convert settings "));
    auto* groupLayout = new QVBoxLayout(group);
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("MemoCnv"));
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringLiteral("After conversion there will be a trigger and replacement text for each "
                       "match. A label will also be created if found in the source.\n\n"
                       "Settings below will be applied to the match file. The file will be shown "
                       "in a new editor tab, where it can be reviewed before saving."));
    memo->setFixedHeight(120);
    groupLayout->addWidget(memo);
    layout->addWidget(group);

    chkCnvSort_ =
        addCheckBox(layout, "ChkCnvSort", QStringLiteral("Apply alphanumeric sort to matches"));
    chkCnvWd_ = addCheckBox(layout, "ChkCnvWd", QStringLiteral("Set all matches to word triggers"));
    chkCnvCase_ =
        addCheckBox(layout, "ChkCnvCase", QStringLiteral("Apply case propagation to all matches"));
    chkCnvDup_ = addCheckBox(layout, "ChkCnvDup", QStringLiteral("Remove duplicate matches"));
    chkCnvLn_ =
        addCheckBox(layout, "ChkCnvLn", QStringLiteral("Separate matches by an empty line"));

    auto* help = new QLabel(QStringLiteral("<a href=\"help\">Help on convert</a>"));
    help->setObjectName(QStringLiteral("LblCnvHelp"));
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(help, &QLabel::linkActivated, this,
            [&prompts] { prompts.openUrl(helpPageUrl(QStringLiteral("/usage/convert/"))); });
    layout->addWidget(help);
    layout->addStretch();
}

void ConvertSettingsPage::load(const settings::IniFile& ini) {
    using namespace settings;
    chkCnvSort_->setChecked(ini.readBool(Keys::ConvertSort));
    chkCnvWd_->setChecked(ini.readBool(Keys::ConvertWord));
    chkCnvCase_->setChecked(ini.readBool(Keys::ConvertCase));
    chkCnvDup_->setChecked(ini.readBool(Keys::ConvertDeDup));
    chkCnvLn_->setChecked(ini.readBool(Keys::ConvertLnSep));
}

void ConvertSettingsPage::store(settings::IniFile& ini) const {
    using namespace settings;
    ini.writeBool(Keys::ConvertSort, chkCnvSort_->isChecked());
    ini.writeBool(Keys::ConvertWord, chkCnvWd_->isChecked());
    ini.writeBool(Keys::ConvertCase, chkCnvCase_->isChecked());
    ini.writeBool(Keys::ConvertDeDup, chkCnvDup_->isChecked());
    ini.writeBool(Keys::ConvertLnSep, chkCnvLn_->isChecked());
}

ConvertSettingsDialog::ConvertSettingsDialog(Workbench& workbench, QWidget* parent)
    : QDialog(parent), workbench_(workbench),
      page_(new ConvertSettingsPage(workbench.prompts(), this)) {
    setObjectName(QStringLiteral("TfCvSet"));
    setWindowTitle(QStringLiteral("Convert settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // A settings file that cannot be read shows the defaults; Save then reports the failure
    // instead of replacing the file.
    if (const auto ini = settings::IniFile::open(workbench_.settingsFilePath()))
        page_->load(*ini);
    else
        page_->load(settings::IniFile());

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("BtnSave"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ConvertSettingsDialog::BtnSaveClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_);
    layout->addLayout(buttons);
    setFixedSize(420, 400);
}

void ConvertSettingsDialog::BtnSaveClick() {
    auto ini = settings::IniFile::open(workbench_.settingsFilePath());
    if (!ini) {
        workbench_.prompts().error(QStringLiteral("Settings"), ini.error());
        return;
    }
    page_->store(*ini);
    if (const auto written = ini->writeBack(); !written) {
        workbench_.prompts().error(QStringLiteral("Settings"), written.error());
        return;
    }
    accept();
}

} // namespace mw::gui
