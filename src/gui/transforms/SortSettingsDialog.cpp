/*
 * Shows and saves the match sort settings. load reads the settings file, or uses an empty one when
 * it does not open, and turns the four stored positions into the list order through sortKindOrder.
 * It also sets the checkbox to the inverse of the stored SortTypes flag. Up and Down move the
 * current row by one, and updateButtons enables them and the list only when sorting by kind. save
 * reopens the file, writes each kind's row index to its key plus the inverted checkbox, and
 * accepts only when the write-back succeeds; a failure is reported and the dialog stays open.
 */
#include "gui/transforms/SortSettingsDialog.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace mw::gui {

namespace {

// These captions are both what the list shows and what positionKey compares against when saving,
// so every row's text must stay one of these four strings.
const QString kSingle = QStringLiteral("Single-line matches");
const QString kBasic = QStringLiteral("Basic (standard) matches");
const QString kMulti = QStringLiteral("Multi-trigger matches");
const QString kRegex = QStringLiteral("Regex matches");

// Any text that is not one of the first three names falls through to SortRegex, so an unknown
// caption would be saved as the regex position.
const settings::IntKey* positionKey(const QString& name) {
    namespace k = settings::Keys;
    if (name == kSingle)
        return &k::SortSingle;
    if (name == kBasic)
        return &k::SortBasic;
    if (name == kMulti)
        return &k::SortMulti;
    return &k::SortRegex;
}

} // namespace

// Example: single=2, basic=0, multi and regex -1. Start [Single, Basic, Multi, Regex]; moving
// Single to 2 gives [Basic, Multi, Single, Regex]; Basic is already at 0. The moves run in the
// fixed order single, basic, multi, regex, so a later move can shift a name placed earlier.
QStringList sortKindOrder(int single, int basic, int multi, int regex) {
    QStringList names{kSingle, kBasic, kMulti, kRegex};
    const std::array<std::pair<QString, int>, 4> stored = {
        std::pair{kSingle, single}, {kBasic, basic}, {kMulti, multi}, {kRegex, regex}};
    for (const auto& [name, position] : stored)
        if (position >= 0 && position <= 3)
            names.move(names.indexOf(name), position);
    return names;
}

SortSettingsDialog::SortSettingsDialog(Workbench& workbench, QWidget* parent)
    : QDialog(parent), workbench_(workbench),
      chkSortAll_(new QCheckBox(QStringLiteral("Sort all matches together - ignore match types"))),
      listBoxYml_(new QListWidget), btnUp_(new QPushButton(QStringLiteral("&Up"))),
      btnDown_(new QPushButton(QStringLiteral("&Down"))) {
    setObjectName(QStringLiteral("SortSettingsDialog"));
    setWindowTitle(QStringLiteral("Match sort settings"));
    // With only a title and a close button, and SetFixedSize on the layout below, the dialog
    // cannot be resized by the user.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    chkSortAll_->setObjectName(QStringLiteral("ChkSortAll"));
    listBoxYml_->setObjectName(QStringLiteral("ListBoxYml"));
    btnUp_->setObjectName(QStringLiteral("BtnUp"));
    btnDown_->setObjectName(QStringLiteral("BtnDown"));
    auto* info = new QPlainTextEdit;
    info->setObjectName(QStringLiteral("MemoSort"));
    info->setReadOnly(true);
    info->setFrameShape(QFrame::NoFrame);
    info->setPlainText(QStringLiteral("* Sorting of matches is performed\n"
                                      "on an alphanumeric basis.\n"
                                      "* Tick the checkbox above to group \n"
                                      "all matches together before sorting. \n"
                                      "* Untick to group matches by match\n"
                                      "type and then sort within each type.\n"
                                      "* Use the Up and Down buttons to set\n"
                                      "the preferred order of match types."));
    // Nine line heights hold the note's eight lines; the width is one of its longest lines plus 24
    // pixels.
    info->setFixedHeight(info->fontMetrics().lineSpacing() * 9);
    info->setMinimumWidth(info->fontMetrics().horizontalAdvance(
                              QStringLiteral("all matches together before sorting. ")) +
                          24);
    listBoxYml_->setFixedHeight(listBoxYml_->sizeHintForRow(0) * 4 + 2 * listBoxYml_->frameWidth() +
                                4);

    auto* group = new QGroupBox(QStringLiteral(" Match sort settings "));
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

    auto* help = new QLabel(QStringLiteral("<a href=\"help\">Help on sort and indent</a>"));
    help->setObjectName(QStringLiteral("LblHelp"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* saveButton = new QPushButton(QStringLiteral("&Save"));
    saveButton->setObjectName(QStringLiteral("BtnSave"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // load fills the list before the signals below are connected, so filling it and setting row 0
    // do not call updateButtons; load calls it once itself at the end.
    load();

    // Both a toggle and a change of current row refresh the enabled state, so after moveSelected
    // sets the new row the buttons follow it.
    connect(chkSortAll_, &QCheckBox::toggled, this, &SortSettingsDialog::updateButtons);
    connect(listBoxYml_, &QListWidget::currentRowChanged, this, &SortSettingsDialog::updateButtons);
    connect(btnUp_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(btnDown_, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(help, &QLabel::linkActivated, this,
            [this] { workbench_.prompts().openUrl(helpPageUrl(QStringLiteral("/usage/yaml/"))); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &SortSettingsDialog::save);
}

QStringList SortSettingsDialog::kindOrder() const {
    QStringList names;
    for (int row = 0; row < listBoxYml_->count(); ++row)
        names.append(listBoxYml_->item(row)->text());
    return names;
}

void SortSettingsDialog::load() {
    namespace k = settings::Keys;
    auto opened = settings::IniFile::open(workbench_.settingsFilePath());
    // A settings file that does not open still lets the dialog show, using whatever the empty
    // IniFile's reads return.
    const settings::IniFile ini = opened ? std::move(*opened) : settings::IniFile();
    listBoxYml_->addItems(sortKindOrder(ini.readInt(k::SortSingle), ini.readInt(k::SortBasic),
                                        ini.readInt(k::SortMulti), ini.readInt(k::SortRegex)));
    listBoxYml_->setCurrentRow(0);
    // The checkbox means all kinds together while the stored flag means sort by type, so the value
    // is inverted here and again in save.
    chkSortAll_->setChecked(!ini.readBool(k::SortTypes));
    updateButtons();
}

void SortSettingsDialog::save() {
    // Unlike load, a file that does not open is reported here, nothing is written and the dialog
    // stays open.
    auto ini = settings::IniFile::open(workbench_.settingsFilePath());
    if (!ini) {
        workbench_.prompts().error(QStringLiteral("Settings"), ini.error());
        return;
    }
    const QStringList names = kindOrder();
    // Each kind's position is its current row, so the four keys get the positions 0 to 3, one
    // each.
    for (int row = 0; row < names.size(); ++row)
        ini->writeInt(*positionKey(names[row]), row);
    ini->writeBool(settings::Keys::SortTypes, !chkSortAll_->isChecked());
    // accept is reached only when the file was written; on failure the dialog stays open with the
    // user's changes.
    if (const auto written = ini->writeBack(); !written) {
        workbench_.prompts().error(QStringLiteral("Settings"), written.error());
        return;
    }
    accept();
}

void SortSettingsDialog::updateButtons() {
    const bool byKind = !chkSortAll_->isChecked();
    const int row = listBoxYml_->currentRow();
    listBoxYml_->setEnabled(byKind);
    // Up needs a row above and Down a row below; a current row of -1 (none) disables both.
    btnUp_->setEnabled(byKind && row > 0);
    btnDown_->setEnabled(byKind && row >= 0 && row < listBoxYml_->count() - 1);
}

void SortSettingsDialog::moveSelected(int step) {
    const int row = listBoxYml_->currentRow();
    const int target = row + step;
    // Stops at both ends of the list and when there is no current row, the same limits
    // updateButtons uses.
    if (row < 0 || target < 0 || target >= listBoxYml_->count())
        return;
    // takeItem detaches the item without deleting it, so the same item goes back one step away;
    // making it current fires currentRowChanged and with it updateButtons.
    QListWidgetItem* item = listBoxYml_->takeItem(row);
    listBoxYml_->insertItem(target, item);
    listBoxYml_->setCurrentRow(target);
}

} // namespace mw::gui
