/*
 * Builds the Paths page from six radio buttons, one per folder entry, plus a "Copy" tool button
 * whose menu copies one path or all of them, and a row for the Espanso program. `load` must run
 * before the copy actions do anything useful, because it stores the `FolderPathList` in `paths_`,
 * which `entryPaths` and the three copy handlers read. A button's id in `group_`, its place in
 * `kEntries` and its index in `entryPaths` are the same number, so a checked id indexes the path
 * list directly. Choosing a program, or going back to PATH, writes the settings file at once
 * through `changeSettings` and then refreshes the program label.
 */
#include "gui/settings/PathsPage.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/settings/SettingsWidgets.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {
// Width in pixels at which `load` shortens a path in its middle; the full text stays in the radio
// button's tooltip.
constexpr int kShownPathWidth = 440;

// Object name and caption of one folder entry.
struct Entry {
    const char* name;
    const char* label;
};
// The order sets the button ids 0 to 5 and must match `entryPaths`. Entries 3 and 4 are the
// portable folders, which `load` treats apart.
constexpr Entry kEntries[] = {{"RadActive", "Matchwright active folder"},
                              {"RadDef", "Installed Espanso default folder"},
                              {"RadCfg", "Installed Espanso config folder"},
                              {"RadPorDef", "Portable Espanso default folder"},
                              {"RadPorCfg", "Portable Espanso config folder"},
                              {"RadPkg", "Espanso packages folder"}};
} // namespace

PathsPage::PathsPage(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench), prompts_(workbench.prompts()),
      group_(new QButtonGroup(this)), lblEspansoExe_(new QLabel),
      btnEspansoPath_(new QPushButton(u"Use PATH"_s)) {
    setObjectName(u"TabPaths"_s);
    setAccessibleName(u"Paths"_s);
    setToolTip(u"Copy to clipboard"_s);
    auto* box = new QGroupBox(u" Path settings "_s);
    box->setObjectName(u"GrpPaths"_s);
    auto* inBox = new QVBoxLayout(box);
    // The count 6 matches the size of `kEntries`, and `i` becomes the button id that
    // `iCopySelClick` reads back with `checkedId`.
    for (int i = 0; i < 6; ++i) {
        const Entry& entry = kEntries[i];
        auto* label = new QLabel(QString::fromLatin1(entry.label));
        auto* radio = new QRadioButton;
        radio->setObjectName(QString::fromLatin1(entry.name));
        radio->setAccessibleName(label->text());
        label->setBuddy(radio);
        group_->addButton(radio, i);
        entries_.append(radio);
        inBox->addWidget(label);
        inBox->addWidget(radio);
        // Spacing goes only between entries, never after the last one.
        if (i < 5)
            inBox->addSpacing(4);
    }

    auto* help = settingsLink("LblPathHelp", u"Help on folder paths"_s);
    auto* menu = new QMenu(this);
    menu->setObjectName(u"PopCopy"_s);
    // The action is kept in a member so that `load` can disable it and a click on any entry can
    // enable it again.
    iCopySel_ = menu->addAction(u"Copy selected path"_s, this, &PathsPage::iCopySelClick);
    iCopySel_->setObjectName(u"iCopySel"_s);
    menu->addAction(u"Copy all paths"_s, this, &PathsPage::iCopyAllClick)
        ->setObjectName(u"iCopyAll"_s);
    menu->addAction(u"Copy all paths plus subfolders"_s, this, &PathsPage::iCopySubClick)
        ->setObjectName(u"iCopySub"_s);
    auto* copy = new QToolButton;
    copy->setObjectName(u"BtnCopy"_s);
    copy->setText(u"Copy"_s);
    copy->setAccessibleName(u"Copy"_s);
    copy->setMenu(menu);
    // InstantPopup opens the menu on any click, so the button has no action of its own.
    copy->setPopupMode(QToolButton::InstantPopup);
    copy->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch();
    row->addWidget(copy);

    auto* program = new QGroupBox(u" Espanso program "_s);
    program->setObjectName(u"GrpEspansoExe"_s);
    lblEspansoExe_->setObjectName(u"LblEspansoExe"_s);
    lblEspansoExe_->setAccessibleName(u"Espanso program"_s);
    lblEspansoExe_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* choose = new QPushButton(u"Choose..."_s);
    choose->setObjectName(u"BtnEspansoExe"_s);
    choose->setAccessibleName(u"Choose the Espanso program"_s);
    // With autoDefault off, focusing these buttons does not make them the dialog's default button,
    // so Enter does not press them.
    choose->setAutoDefault(false);
    btnEspansoPath_->setObjectName(u"BtnEspansoPath"_s);
    btnEspansoPath_->setAccessibleName(u"Use the Espanso program found on PATH"_s);
    btnEspansoPath_->setAutoDefault(false);
    auto* inProgram = new QHBoxLayout(program);
    inProgram->addWidget(lblEspansoExe_, 1);
    inProgram->addWidget(choose);
    inProgram->addWidget(btnEspansoPath_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(row);
    layout->addWidget(program);
    layout->addStretch();
    connect(choose, &QPushButton::clicked, this, &PathsPage::chooseEspansoProgram);
    connect(btnEspansoPath_, &QPushButton::clicked, this, &PathsPage::useEspansoOnPath);

    // "Copy selected path" turns on only after the user clicks an entry following the last `load`.
    connect(group_, &QButtonGroup::idClicked, this, [this] { iCopySel_->setEnabled(true); });
    // `helpOpened` is emitted once the help page has been asked to open; the dialog connects it to
    // close itself.
    connect(help, &QLabel::linkActivated, this, [this] {
        openHelpPage(prompts_, u"/usage/folder/"_s);
        Q_EMIT helpOpened();
    });
}

// Shows the program first, then copies `paths` into `paths_` before `entryPaths` reads it. When
// `paths.portable` is empty, the two portable rows show a caption instead of a path; for example,
// `i` = 4 picks `notAssigned[1]`. Every caption is elided in the middle to `kShownPathWidth`, and
// the tooltip keeps the whole text.
void PathsPage::load(const workspace::FolderPathList& paths, const QString& espansoProgram) {
    showEspansoProgram(espansoProgram);
    paths_ = paths;
    const QStringList shown = entryPaths();
    const QString notAssigned[] = {u"Portable default folder not assigned"_s,
                                   u"Portable config folder not assigned"_s};
    for (int i = 0; i < entries_.size(); ++i) {
        QRadioButton* radio = entries_[i];
        // Rows 3 and 4 are the portable folders, in the same order as in `kEntries` and
        // `entryPaths`.
        const bool portable = i == 3 || i == 4;
        const QString text =
            portable && !paths.portable ? notAssigned[i - 3] : QDir::toNativeSeparators(shown[i]);
        radio->setText(fontMetrics().elidedText(text, Qt::ElideMiddle, kShownPathWidth));
        radio->setToolTip(text);
        // Portable rows are disabled when no portable folders are given, so they cannot be clicked
        // then.
        radio->setEnabled(!portable || paths.portable.has_value());
    }
    // The action waits for a fresh click on an entry; `load` does not uncheck a radio button that
    // is already checked.
    iCopySel_->setEnabled(false);
}

// The order must match `kEntries` and the button ids. The portable entries give an empty string
// when `paths_.portable` has no value.
QStringList PathsPage::entryPaths() const {
    return {paths_.activeFolder,
            paths_.installDefault,
            paths_.installConfig,
            paths_.portable ? paths_.portable->defaultFolder : QString(),
            paths_.portable ? paths_.portable->configFolder : QString(),
            paths_.packagesFolder};
}

void PathsPage::iCopySelClick() {
    // `checkedId` is -1 when no button is checked, and then nothing is copied.
    const int selected = group_->checkedId();
    if (selected < 0)
        return;
    // `selected` is one of the ids 0 to 5, so it always falls inside the six-item list.
    prompts_.setClipboardText(QDir::toNativeSeparators(entryPaths()[selected]));
    prompts_.information(u"Clipboard updated"_s, u"Folder path copied to clipboard"_s);
}

void PathsPage::iCopyAllClick() {
    // The text is built from `paths_` as the last `load` stored it.
    prompts_.setClipboardText(workspace::allPathsText(paths_));
    prompts_.information(u"Clipboard updated"_s, u"Folder paths copied to clipboard"_s);
}

void PathsPage::iCopySubClick() {
    // The result holds either the text or an error message; on an error the clipboard is left
    // unchanged.
    const auto text = workspace::allPathsWithSubfoldersText(paths_);
    if (!text) {
        prompts_.error(u"Copy paths"_s, text.error());
        return;
    }
    prompts_.setClipboardText(*text);
    prompts_.information(u"Clipboard updated"_s,
                         u"Folder and subfolder paths copied to clipboard"_s);
}

// An empty `chosen` means the program on PATH is used: the label shows what a PATH search finds,
// or says nothing was found. "Use PATH" is enabled only while a program is chosen, since otherwise
// PATH is already in use.
void PathsPage::showEspansoProgram(const QString& chosen) {
    if (!chosen.isEmpty()) {
        lblEspansoExe_->setText(QDir::toNativeSeparators(chosen));
    } else {
        // `findExecutable` searches the directories in PATH for an executable of this name.
        const QString found = QStandardPaths::findExecutable(u"espanso"_s);
        lblEspansoExe_->setText(found.isEmpty() ? u"Not found on PATH"_s
                                                : u"On PATH: "_s + QDir::toNativeSeparators(found));
    }
    btnEspansoPath_->setEnabled(!chosen.isEmpty());
}

void PathsPage::chooseEspansoProgram() {
    const std::optional<QString> file =
        prompts_.openFileName(u"Choose the Espanso program"_s, QString(), u"All files (*)"_s);
    // `openFileName` gives no value when the user cancels, and then nothing changes.
    if (!file)
        return;
    const QFileInfo info(*file);
    // Folders and files that cannot be run are turned away before anything is written.
    if (!info.isFile() || !info.isExecutable()) {
        prompts_.error(u"Espanso program"_s, u"%1\r\nis not a program that can be run."_s.arg(
                                                 QDir::toNativeSeparators(*file)));
        return;
    }
    // The absolute form is what gets stored and shown.
    const QString program = info.absoluteFilePath();
    // The label changes only if the write succeeded; on failure `changeSettings` has already shown
    // the error.
    if (changeSettings(workbench_, [&program](settings::IniFile& ini) {
            ini.writeText(settings::Keys::EspansoExe, program);
        }))
        showEspansoProgram(program);
}

void PathsPage::useEspansoOnPath() {
    if (changeSettings(workbench_, [](settings::IniFile& ini) {
            // The key is removed rather than written empty, and the label then shows the result of
            // the PATH search.
            ini.deleteKey(settings::Keys::EspansoExe.key);
        }))
        showEspansoProgram(QString());
}

} // namespace mw::gui
