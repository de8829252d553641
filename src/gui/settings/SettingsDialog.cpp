/*
 * Builds the modal settings dialog: a column of six checkable buttons on the left and a stack of
 * six pages on the right, both indexed by `SettingsPage` values. Every page is loaded from a
 * single read of the settings file when the dialog is built. The Sort and Convert pages reach the
 * file only through `BtnSavePropsClick`, while Cancel and Close just reject. The Paths and Update
 * pages close the dialog through their link signals.
 */
#include "gui/settings/SettingsDialog.h"

#include "core/settings/EditorSettings.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/convert/ConvertSettings.h"
#include "gui/settings/GeneralPage.h"
#include "gui/settings/PathsPage.h"
#include "gui/settings/SettingsController.h"
#include "gui/settings/SettingsWidgets.h"
#include "gui/settings/SortPage.h"
#include "gui/settings/StylePage.h"
#include "gui/settings/UpdatePage.h"
#include "gui/shell/Workbench.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {
// The order and count must match `SettingsPage` and the order in which pages are added to
// `pages_`, because a button id, a stack index and an enum value are used interchangeably.
constexpr std::pair<const char*, const char*> kPageButtons[] = {
    {"BtnGeneral", "General"}, {"BtnStyle", "Style"}, {"BtnPaths", "Paths"},
    {"BtnUpdate", "Update"},   {"BtnSort", "Sort"},   {"BtnConvert", "Convert"}};
} // namespace

SettingsDialog::SettingsDialog(SettingsController& controller, SettingsPage page, QWidget* parent)
    : QDialog(parent), controller_(controller), pageButtons_(new QButtonGroup(this)),
      pages_(new QStackedWidget) {
    Workbench& workbench = controller_.workbench();
    // 1. Caption; the lists fill themselves.
    setObjectName(u"TfProps"_s);
    setWindowTitle(u"Settings"_s);
    setAccessibleName(windowTitle());
    // A fixed-size dialog whose title bar shows only the system menu and the close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    general_ = new GeneralPage(workbench);
    style_ = new StylePage(workbench);
    paths_ = new PathsPage(workbench);
    update_ = new UpdatePage(workbench, controller_.updates());
    sort_ = new SortPage(workbench.prompts());
    convert_ = new ConvertSettingsPage(workbench.prompts());
    pages_->setObjectName(u"PgCtrlProps"_s);
    // The order of adding sets stack indices 0 to 5, the same order as `SettingsPage`.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{general_, style_, paths_, update_, sort_, convert_})
        pages_->addWidget(widget);
    // Paths and Update get only "&Close", and the other pages get "&Cancel" and "&Save". This must
    // follow the page constructors, because `addButtons` appends to each page's existing layout.
    addButtons(general_, true);
    addButtons(style_, true);
    addButtons(paths_, false);
    addButtons(update_, false);
    addButtons(sort_, true);
    addButtons(convert_, true);

    auto* column = new QVBoxLayout;
    // Button ids 0 to 5 follow `kPageButtons`, and so follow the page order.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kPageButtons[i].second));
        button->setObjectName(QString::fromLatin1(kPageButtons[i].first));
        button->setAccessibleName(button->text());
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
        pageButtons_->addButton(button, i);
        column->addWidget(button);
    }
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addWidget(pages_, 1);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // 2. to 7. Every page from the settings file as it is now; nothing is written.
    const settings::IniFile ini = settings::IniFile::openOrDefaults(workbench.settingsFilePath());
    general_->load(ini, controller_.wrapEntry());
    style_->load(ini);
    update_->load(ini);
    sort_->load(ini);
    convert_->load(ini);
    // The folder list is worked out at this moment, and the program comes from the same read of
    // the file as the other pages.
    paths_->load(controller_.folderPaths(), ini.readText(settings::Keys::EspansoExe));

    // Casting the id to `SettingsPage` works because the ids follow the enum's order.
    connect(pageButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { showPage(static_cast<SettingsPage>(id)); });
    // Opening help from the Paths page, or a link on the Update page, closes the dialog as a
    // cancel would.
    connect(paths_, &PathsPage::helpOpened, this, &QDialog::reject);
    connect(update_, &UpdatePage::linkOpened, this, &QDialog::reject);

    // 8. The page asked for.
    showPage(page);
    // On the Style page the font list gets focus.
    if (page == SettingsPage::Style)
        style_->fontList()->setFocus();
}

// This is valid because the stack index equals the enum value.
SettingsPage SettingsDialog::currentPage() const {
    return static_cast<SettingsPage>(pages_->currentIndex());
}

void SettingsDialog::showPage(SettingsPage page) {
    const int index = static_cast<int>(page);
    pages_->setCurrentIndex(index);
    // The button that matches the page is checked, which unchecks the others in the exclusive
    // group.
    if (QAbstractButton* button = pageButtons_->button(index))
        button->setChecked(true);
}

// Appends a right-aligned row of buttons to the bottom of `page`. The row is added only when the
// page's layout is a `QBoxLayout`.
void SettingsDialog::addButtons(QWidget* page, bool saveAndCancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    const auto button = [page, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        // The accessible name drops the mnemonic ampersand, so "&Save" becomes "Save".
        b->setAccessibleName(QString(caption).remove(u'&'));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    if (saveAndCancel) {
        connect(button("BtnCancel", u"&Cancel"_s), &QPushButton::clicked, this, &QDialog::reject);
        connect(button("BtnSave", u"&Save"_s), &QPushButton::clicked, this,
                &SettingsDialog::BtnSavePropsClick);
    } else {
        connect(button("BtnClose", u"&Close"_s), &QPushButton::clicked, this, &QDialog::reject);
    }
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
        box->addLayout(row);
}

// First writes the Sort and Convert pages into the file. The editor settings are read inside the
// same change, so they include what the General and Style pages have already written. If opening
// or writing fails, nothing is applied and the dialog stays open. Otherwise the General page's
// values are laid over the stored ones, the Style page's font name and size replace theirs, the
// result goes to `applySaved`, and the dialog closes with accept.
void SettingsDialog::BtnSavePropsClick() {
    Workbench& workbench = controller_.workbench();
    settings::EditorSettings editor;
    const bool written = changeSettings(workbench, [&](settings::IniFile& ini) {
        editor = settings::readEditorSettings(ini);
        sort_->store(ini);
        convert_->store(ini);
    });
    if (!written)
        return;
    // The General page takes the stored settings as its base and returns them with its own values
    // applied.
    editor = general_->editorSettings(editor);
    editor.fontName = style_->fontName();
    editor.fontSize = style_->fontSize();
    controller_.applySaved(editor, general_->wrapEntry(), general_->showPath());
    accept();
}

} // namespace mw::gui
