/*
 * Builds the start page once in the constructor and fills its changing parts later: refresh reads
 * the folder state, the recent files and the settings path, and runs each time the page is shown.
 * Buttons take their action's icon, tooltip and enabled state from the command registry, so a
 * command missing from the registry gives a disabled button or none at all. The recent files list
 * is rebuilt from scratch, and only while the page is visible.
 */
#include "gui/shell/StartPage.h"

#include "core/workspace/StartFolderState.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Icons.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace mw::gui {

namespace {

// The caption doubles as the accessible name; the box has no parent until a layout takes it.
QGroupBox* group(const QString& caption, const QString& objectName) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(objectName);
    box->setAccessibleName(caption);
    return box;
}

// The choices of the Folder menu that set the active folder.
const char* const kFolderChoices[] = {"miInstDef", "miInstCfg", "miPortDef", "miAnyFlr"};

} // namespace

StartPage::StartPage(Workbench& workbench, QString espansoFolder, QWidget* parent)
    : QWidget(parent), workbench_(workbench), espansoFolder_(std::move(espansoFolder)) {
    setObjectName(u"PnlStart"_s);
    setAccessibleName(u"Start page"_s);
    // Stretch factors 1, 4 and 1 give the centred column four sixths of the spare width.
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    outer->addLayout(column, 4);
    outer->addStretch(1);

    // Stretch 1 above and 2 below keeps the content above the vertical middle.
    column->addStretch(1);
    auto* heading = new QHBoxLayout;
    auto* logo = new QLabel;
    logo->setObjectName(u"LblStartLogo"_s);
    logo->setPixmap(programIcon().pixmap(64, 64));
    logo->setAccessibleName(u"Matchwright"_s);
    heading->addWidget(logo);
    auto* title = new QLabel(u"<b style='font-size:20pt'>Matchwright</b><br>"
                             "Editor and toolbox for Espanso match files"_s);
    title->setObjectName(u"LblStartTitle"_s);
    heading->addWidget(title, 1);
    column->addLayout(heading);

    auto* folderBox = group(u"Match folder"_s, u"GrpStartFolder"_s);
    auto* folderLayout = new QVBoxLayout(folderBox);
    folderText_ = new QLabel;
    folderText_->setObjectName(u"LblStartFolder"_s);
    folderText_->setWordWrap(true);
    folderText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderLayout->addWidget(folderText_);
    folderChoices_ = new QWidget;
    folderChoices_->setObjectName(u"PnlStartFolderChoices"_s);
    auto* choices = new QHBoxLayout(folderChoices_);
    choices->setContentsMargins(0, 0, 0, 0);
    // A choice whose command is not registered is left out; the rest keep the table's order.
    for (const char* id : kFolderChoices) {
        if (QAction* action = workbench_.commands().action(QString::fromLatin1(id))) {
            auto* button = new QToolButton;
            button->setObjectName(u"BtnStart_"_s + QString::fromLatin1(id));
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // The accessible name drops the mnemonic's &, so a caption "&Open" reads "Open".
            button->setAccessibleName(action->text().remove(u'&'));
            choices->addWidget(button);
        }
    }
    choices->addStretch(1);
    folderLayout->addWidget(folderChoices_);
    column->addWidget(folderBox);

    auto* stepsBox = group(u"First steps"_s, u"GrpStartSteps"_s);
    auto* steps = new QHBoxLayout(stepsBox);
    steps->addWidget(commandButton(u"Open match file"_s, u"actOpen"_s, u"BtnStartOpen"_s));
    steps->addWidget(commandButton(u"New match file"_s, u"miNew"_s, u"BtnStartNew"_s));
    steps->addWidget(commandButton(u"Check all files"_s, u"miYmlChk"_s, u"BtnStartCheck"_s));
    steps->addStretch(1);
    column->addWidget(stepsBox);

    recentGroup_ = group(u"Recent files"_s, u"GrpStartRecent"_s);
    recentList_ = new QVBoxLayout(recentGroup_);
    recentList_->setSpacing(2);
    column->addWidget(recentGroup_);

    settingsText_ = new QLabel;
    settingsText_->setObjectName(u"LblStartSettings"_s);
    settingsText_->setWordWrap(true);
    settingsText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(settingsText_);
    column->addStretch(2);

    // Changes while the page is hidden are ignored; showEvent calls refresh, which rebuilds the
    // list when the page comes back.
    connect(&workbench_.documents(), &DocumentTabs::recentFilesChanged, this, [this] {
        if (isVisible())
            fillRecentFiles();
    });
}

// Makes a push button stand for the command: it takes the action's icon and tooltip, follows its
// enabled state through the changed signal and triggers it on click. Without a registered action
// the button stays disabled for good.
QWidget* StartPage::commandButton(const QString& caption, const QString& commandId,
                                  const QString& objectName) {
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    if (QAction* action = workbench_.commands().action(commandId)) {
        button->setIcon(action->icon());
        button->setToolTip(action->toolTip());
        button->setEnabled(action->isEnabled());
        // The button is the connection's context, so the connection ends when the button is
        // deleted.
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    } else {
        button->setEnabled(false);
    }
    return button;
}

void StartPage::refresh() {
    // The state is derived from the active folder and the Espanso folder passed at construction;
    // it supplies the message and whether the folder choices are offered.
    const auto state = workspace::describeStartFolder(workbench_.activeFolder(), espansoFolder_);
    folderText_->setText(state.message);
    folderChoices_->setVisible(state.offerFolderChoices);
    fillRecentFiles();
    settingsText_->setText(
        u"Settings are kept in %1"_s.arg(QDir::toNativeSeparators(workbench_.settingsFilePath())));
}

void StartPage::fillRecentFiles() {
    // Empties the layout item by item, deleting each button with its item; for an item without a
    // widget this deletes a null pointer, which does nothing.
    while (QLayoutItem* item = recentList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList& entries = workbench_.documents().recentFiles().entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QFileInfo file(entries[i]);
        auto* button = new QPushButton(u"%1  \u2014  %2"_s.arg(
            file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
        // Names and numbers are 1-based: the first entry is BtnStartRecent1 and opens recent file
        // 1.
        button->setObjectName(u"BtnStartRecent%1"_s.arg(i + 1));
        button->setAccessibleName(u"Open recent file %1"_s.arg(file.fileName()));
        button->setToolTip(QDir::toNativeSeparators(entries[i]));
        button->setFlat(true);
        button->setStyleSheet(u"text-align: left"_s);
        // The number is copied into the lambda, so each button keeps the position it had when the
        // list was built.
        const int number = int(i) + 1;
        connect(button, &QPushButton::clicked, this,
                [this, number] { workbench_.documents().openRecent(number); });
        recentList_->addWidget(button);
    }
    // With no recent files the whole group is hidden rather than shown empty.
    recentGroup_->setVisible(!entries.isEmpty());
}

void StartPage::showEvent(QShowEvent* event) {
    // refresh runs before the base handler so the page is filled when it appears.
    refresh();
    QWidget::showEvent(event);
}

} // namespace mw::gui
