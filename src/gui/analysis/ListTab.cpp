/*
 * Fills the List page with match-list options and builds the match list for the active folder. The
 * check boxes and radio buttons are read only through options(), which turns them into a
 * MatchListOptions. BtnListClick builds the list with those options on a worker thread and opens
 * the result in a new editor tab. The Select all button disables itself after use, and
 * ChkListClick enables it again once a box leaves the all-selected state. ListTab is a QObject
 * owned by the page, so it lives as long as the widgets it connects.
 */
#include "gui/analysis/ListTab.h"

#include "gui/analysis/AnalysisRun.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

template <typename Button>
Button* addOption(QLayout* layout, const char* name, const char* caption) {
    // The button is made without a parent; addWidget reparents it to the layout's widget.
    auto* button = new Button(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    // A caption is never cut: the panel widens rather than squeeze it.
    button->setMinimumWidth(button->sizeHint().width());
    layout->addWidget(button);
    return button;
}

} // namespace

ListTab::ListTab(Workbench& workbench, QWidget* page) : QObject(page), workbench_(workbench) {
    // A vertical layout already on the page is reused, so these widgets follow whatever it holds;
    // otherwise the page gets a new one.
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    if (layout == nullptr)
        layout = new QVBoxLayout(page);
    // Narrow margins: the longest caption fits the panel at its default width.
    layout->setContentsMargins(4, 6, 4, 6);

    auto* note = new QLabel(
        QStringLiteral("Click the List button to get a match list in a new editor tab."));
    note->setObjectName(QStringLiteral("LblListNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* group = new QGroupBox(QStringLiteral(" Options "));
    group->setObjectName(QStringLiteral("GrpListOptions"));
    auto* options = new QVBoxLayout(group);
    // Only the side margins change; top and bottom keep the style's values.
    options->setContentsMargins(6, options->contentsMargins().top(), 4,
                                options->contentsMargins().bottom());
    chkListFile_ =
        addOption<QCheckBox>(options, "ChkListFile", "List matches by file with filenames");
    chkListImp_ = addOption<QCheckBox>(options, "ChkListImp", "Include imported matches");
    chkListStd_ = addOption<QCheckBox>(options, "ChkListStd", "Include standard triggers");
    chkListMulti_ = addOption<QCheckBox>(options, "ChkListMulti", "Include multi triggers");
    chkListRegex_ = addOption<QCheckBox>(options, "ChkListRegex", "Include regex triggers");
    // The three radio buttons share the group box as parent, so Qt makes them mutually exclusive.
    radLblWith_ = addOption<QRadioButton>(options, "RadLblWith", "Only matches with labels");
    radLblWo_ = addOption<QRadioButton>(options, "RadLblWo", "Only matches without labels");
    radLblAll_ = addOption<QRadioButton>(options, "RadLblAll", "Include with or without labels");
    // Including matches with or without labels is the starting choice.
    radLblAll_->setChecked(true);
    layout->addWidget(group);

    btnListAll_ = new QPushButton(QStringLiteral("Select all"));
    btnListAll_->setObjectName(QStringLiteral("BtnListAll"));
    btnList_ = new QPushButton(QStringLiteral("List"));
    btnList_->setObjectName(QStringLiteral("BtnList"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnListAll_);
    buttons->addWidget(btnList_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    for (QCheckBox* box : {chkListFile_, chkListImp_, chkListStd_, chkListMulti_, chkListRegex_})
        connect(box, &QCheckBox::clicked, this, &ListTab::ChkListClick);
    connect(btnListAll_, &QPushButton::clicked, this, &ListTab::BtnListAllClick);
    connect(btnList_, &QPushButton::clicked, this, &ListTab::BtnListClick);
}

analysis::MatchListOptions ListTab::options() const {
    analysis::MatchListOptions options;
    options.byFile = chkListFile_->isChecked();
    options.includeImports = chkListImp_->isChecked();
    options.standard = chkListStd_->isChecked();
    options.multi = chkListMulti_->isChecked();
    options.regex = chkListRegex_->isChecked();
    // With neither of the first two radio buttons checked, the filter falls to All.
    options.labels = radLblWith_->isChecked() ? analysis::LabelFilter::WithLabel
                     : radLblWo_->isChecked() ? analysis::LabelFilter::WithoutLabel
                                              : analysis::LabelFilter::All;
    return options;
}

void ListTab::BtnListAllClick() {
    for (QCheckBox* box : {chkListFile_, chkListImp_, chkListStd_, chkListMulti_, chkListRegex_})
        box->setChecked(true);
    radLblAll_->setChecked(true);
    // The button is disabled because pressing it again would change nothing.
    btnListAll_->setEnabled(false);
}

void ListTab::ChkListClick() {
    // In the all-selected state the button keeps whatever state it has.
    if (!options().isAllSelected())
        btnListAll_->setEnabled(true);
}

void ListTab::BtnListClick() {
    // Any earlier error report is hidden before the new run.
    workbench_.hideErrorReport();
    const analysis::MatchListOptions chosen = options();
    // Options, folder and locale are copied into the worker lambda. Only progress is shared, and
    // it lives until runWithProgress has waited for the worker.
    const QString folder = QDir::toNativeSeparators(workbench_.activeFolder());
    const QLocale locale;
    // The List button is disabled during the run and enabled again afterwards, whatever the
    // outcome.
    btnList_->setEnabled(false);
    analysis::RunProgress progress;
    const analysis::MatchListResult result = runWithProgress<analysis::MatchListResult>(
        mainWindowOf(workbench_), progress, [folder, chosen, locale, &progress] {
            return analysis::makeMatchList(folder, chosen, locale, &progress);
        });
    btnList_->setEnabled(true);
    switch (result.outcome) {
    case analysis::MatchListOutcome::NoTriggersIncluded:
    case analysis::MatchListOutcome::NoMatchesFound:
        workbench_.prompts().error(analysis::matchListMessageTitle(result.outcome),
                                   analysis::matchListMessageText(result.outcome));
        // Nothing found because the folder could not be read: say so.
        if (result.errors.folderCount() > 0)
            workbench_.publishErrorReport(result.errors.text(), result.errors.statusLine());
        return;
    case analysis::MatchListOutcome::Cancelled:
        // A cancelled run shows nothing and publishes no errors.
        return;
    case analysis::MatchListOutcome::Listed:
        break;
    }
    // At the tab limit the New command has shown its own message; nothing else changes.
    if (workbench_.documents().openTextInNewTab(result.text(),
                                                DocumentTabs::GeneratedText::Report) == nullptr)
        return;
    // Errors from a run that listed matches are published only after the tab has opened.
    if (!result.errors.isEmpty())
        workbench_.publishErrorReport(result.errors.text(), result.errors.statusLine());
}

} // namespace mw::gui
