/*
 * Builds the Sort page: a check box chooses between sorting all matches together and grouping them
 * by kind, and a list sets the order of the kinds, moved with "&Up" and "&Down". `load` fills both
 * from the settings file. `store`, which the dialog calls only on Save, writes them back through
 * `writeSortOrder`. `updateButtons` keeps the list and the buttons enabled in line with the check
 * box and the current row.
 */
#include "gui/settings/SortPage.h"

#include "core/settings/IniFile.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsSchema.h"
#include "gui/settings/SettingsWidgets.h"
#include "gui/shell/HelpLinks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

SortPage::SortPage(Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts),
      chkSortAll_(
          settingsCheckBox("ChkSortAll", u"Sort all matches together - ignore match types"_s)),
      listBoxYml_(new QListWidget), btnUp_(new QPushButton(u"&Up"_s)),
      btnDown_(new QPushButton(u"&Down"_s)) {
    setObjectName(u"TabSort"_s);
    setAccessibleName(u"Sort"_s);
    listBoxYml_->setObjectName(u"ListBoxYml"_s);
    listBoxYml_->setAccessibleName(u"Order of match types"_s);
    btnUp_->setObjectName(u"BtnUp"_s);
    btnUp_->setAccessibleName(u"Up"_s);
    btnDown_->setObjectName(u"BtnDown"_s);
    btnDown_->setAccessibleName(u"Down"_s);
    auto* info = new QPlainTextEdit;
    info->setObjectName(u"MemoSort"_s);
    info->setAccessibleName(u"About sorting"_s);
    info->setReadOnly(true);
    info->setFrameShape(QFrame::NoFrame);
    info->setPlainText(u"* Sorting of matches is performed\n"
                       "on an alphanumeric basis.\n"
                       "* Tick the checkbox above to group \n"
                       "all matches together before sorting. \n"
                       "* Untick to group matches by match\n"
                       "type and then sort within each type.\n"
                       "* Use the Up and Down buttons to set\n"
                       "the preferred order of match types."_s);
    // Nine line spacings give the eight lines of text one spare line.
    info->setFixedHeight(info->fontMetrics().lineSpacing() * 9);
    // Four rows always show: the list's height comes from the font, not from a row size that
    // is only known once the list has been laid out.
    const int row = listBoxYml_->fontMetrics().height() + 6;
    listBoxYml_->setFixedHeight(row * 4 + 2 * listBoxYml_->frameWidth() + 6);

    auto* group = new QGroupBox(u" Match sort settings "_s);
    auto* moves = new QVBoxLayout;
    moves->addWidget(btnUp_);
    moves->addWidget(btnDown_);
    moves->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(listBoxYml_, 1);
    listRow->addLayout(moves);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(chkSortAll_);
    inGroup->addWidget(info);
    inGroup->addLayout(listRow);

    auto* help = settingsLink("LblSortHelp", u"Help on sort and indent"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(help);
    layout->addStretch();

    // Both ticking the box and moving the current row recompute the enabled state.
    connect(chkSortAll_, &QCheckBox::toggled, this, &SortPage::updateButtons);
    connect(listBoxYml_, &QListWidget::currentRowChanged, this, &SortPage::updateButtons);
    connect(btnUp_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(btnDown_, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(help, &QLabel::linkActivated, this,
            [this] { openHelpPage(prompts_, u"/usage/yaml/"_s); });
}

void SortPage::load(const settings::IniFile& ini) {
    listBoxYml_->clear();
    listBoxYml_->addItems(settings::sortKindOrder(ini));
    // `SortTypes` true means grouping by kind, so the check box shows its inverse.
    chkSortAll_->setChecked(!ini.readBool(settings::Keys::SortTypes));
    // Starting on the first row leaves "&Up" disabled and "&Down" enabled.
    listBoxYml_->setCurrentRow(0);
    // Called directly because the calls above emit their signals only when the state actually
    // changes.
    updateButtons();
}

void SortPage::store(settings::IniFile& ini) const {
    settings::writeSortOrder(ini, kindOrder(), chkSortAll_->isChecked());
}

QStringList SortPage::kindOrder() const {
    QStringList names;
    for (int row = 0; row < listBoxYml_->count(); ++row)
        names.append(listBoxYml_->item(row)->text());
    return names;
}

void SortPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every time the page is shown, the first row is selected again.
    listBoxYml_->setCurrentRow(0);
}

// The list and buttons are usable only while the box is unticked. For example, with 4 rows and row
// 3 current, "&Up" is on and "&Down" is off; with no current row (-1), both are off.
void SortPage::updateButtons() {
    const bool byKind = !chkSortAll_->isChecked();
    const int row = listBoxYml_->currentRow();
    listBoxYml_->setEnabled(byKind);
    btnUp_->setEnabled(byKind && row > 0);
    btnDown_->setEnabled(byKind && row >= 0 && row < listBoxYml_->count() - 1);
}

// Does nothing when there is no current row or the target falls outside the list; for example, row
// 0 with step -1 gives target -1. Taking the item out and inserting it again moves the same item,
// and `setCurrentRow` then triggers `updateButtons` through `currentRowChanged`.
void SortPage::moveSelected(int step) {
    const int row = listBoxYml_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= listBoxYml_->count())
        return;
    QListWidgetItem* item = listBoxYml_->takeItem(row);
    listBoxYml_->insertItem(target, item);
    listBoxYml_->setCurrentRow(target);
}

} // namespace mw::gui
