/*
 * Builds the settings dialog's Convert page and moves its five conversion switches between check
 * boxes and the ini store. The constructor lays out a read-only explanation, the boxes in a fixed
 * order and a help link. load() sets each box from its key and store() writes each box back to the
 * same key, so the two methods must stay paired key by key when a switch is added or removed.
 */
#include "gui/convert/ConvertSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace mw::gui {

namespace {
// Creates the box under the given object name, appends it to the layout, which reparents it to the
// layout's widget, and returns it so the caller can keep the pointer.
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
    // The fixed height keeps the explanation from growing; the stretch added last takes any spare
    // space instead.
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

    // The href text is not used: the handler ignores the link and always opens the convert help
    // page.
    auto* help = new QLabel(QStringLiteral("<a href=\"help\">Help on convert</a>"));
    help->setObjectName(QStringLiteral("LblCnvHelp"));
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // prompts is captured by reference, so the Prompts object must outlive this page.
    connect(help, &QLabel::linkActivated, this,
            [&prompts] { openHelpPage(prompts, QStringLiteral("/usage/convert/")); });
    layout->addWidget(help);
    layout->addStretch();
}

void ConvertSettingsPage::load(const settings::IniFile& ini) {
    using namespace settings;
    // Every box is set from the store, so load() replaces whatever state the boxes had before.
    chkCnvSort_->setChecked(ini.readBool(Keys::ConvertSort));
    chkCnvWd_->setChecked(ini.readBool(Keys::ConvertWord));
    chkCnvCase_->setChecked(ini.readBool(Keys::ConvertCase));
    chkCnvDup_->setChecked(ini.readBool(Keys::ConvertDeDup));
    chkCnvLn_->setChecked(ini.readBool(Keys::ConvertLnSep));
}

void ConvertSettingsPage::store(settings::IniFile& ini) const {
    using namespace settings;
    // All five keys are written whether or not a box changed.
    ini.writeBool(Keys::ConvertSort, chkCnvSort_->isChecked());
    ini.writeBool(Keys::ConvertWord, chkCnvWd_->isChecked());
    ini.writeBool(Keys::ConvertCase, chkCnvCase_->isChecked());
    ini.writeBool(Keys::ConvertDeDup, chkCnvDup_->isChecked());
    ini.writeBool(Keys::ConvertLnSep, chkCnvLn_->isChecked());
}

} // namespace mw::gui
