/*
 * Builds the settings dialog's Update page and ties it to the update controller. The manual group
 * shows the running and latest versions, a read-only result box, the "Check now" button and two
 * help links; the automatic group has four radio buttons whose button-group ids are day counts.
 * `load` checks the button of the stored interval and only then connects the group, so later
 * choices write the interval at once and redraw the next-check line. A manual check uses the
 * page's own fetcher with the controller's judgement and reports into the page only while the page
 * still exists.
 */
#include "gui/settings/UpdatePage.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/update/UpdateSchedule.h"
#include "gui/settings/SettingsWidgets.h"
#include "gui/settings/UpdateController.h"
#include "gui/settings/UpdateFetcher.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Workbench.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;
namespace k = settings::Keys;

// `fetcher_` is a child of the page, so closing the page drops a running manual check.
UpdatePage::UpdatePage(Workbench& workbench, UpdateController& updates, QWidget* parent)
    : QWidget(parent), workbench_(workbench), updates_(updates), fetcher_(new UpdateFetcher(this)),
      lblLatest_(new QLabel(u"?.?.?.?"_s)), memoUpdate_(new QPlainTextEdit),
      btnUpdateMan_(new QPushButton(u"Check now"_s)), intervals_(new QButtonGroup(this)),
      lblNextCheck_(new QLabel) {
    setObjectName(u"TabUpdate"_s);
    setAccessibleName(u"Update"_s);

    auto* manual = new QGroupBox(u" Manual check "_s);
    auto* lblVersion = new QLabel(updates_.runningVersion());
    lblVersion->setObjectName(u"LblVersion"_s);
    lblVersion->setAccessibleName(u"Your version"_s);
    lblLatest_->setObjectName(u"LblLatest"_s);
    lblLatest_->setAccessibleName(u"Latest version"_s);
    memoUpdate_->setObjectName(u"MemoUpdate"_s);
    memoUpdate_->setAccessibleName(u"Update check result"_s);
    memoUpdate_->setReadOnly(true);
    // Three text lines plus 16 pixels, e.g. a line spacing of 16 gives a height of 64.
    memoUpdate_->setFixedHeight(memoUpdate_->fontMetrics().lineSpacing() * 3 + 16);
    memoUpdate_->setPlainText(update::idleCheckText());
    btnUpdateMan_->setObjectName(u"BtnUpdateMan"_s);
    btnUpdateMan_->setAccessibleName(btnUpdateMan_->text());
    auto* download = settingsLink("LblDownload", u"Matchwright download"_s);
    auto* changelog = settingsLink("LblChangelog", u"Matchwright changelog"_s);
    auto* versions = new QGridLayout;
    versions->addWidget(new QLabel(u"Your version:"_s), 0, 0);
    versions->addWidget(lblVersion, 0, 1);
    versions->addWidget(new QLabel(u"Latest version:"_s), 1, 0);
    versions->addWidget(lblLatest_, 1, 1);
    versions->setColumnStretch(1, 1);
    auto* links = new QHBoxLayout;
    links->addWidget(btnUpdateMan_);
    links->addStretch();
    links->addWidget(download);
    links->addSpacing(12);
    links->addWidget(changelog);
    auto* inManual = new QVBoxLayout(manual);
    inManual->addLayout(versions);
    inManual->addWidget(memoUpdate_);
    inManual->addLayout(links);

    auto* automatic = new QGroupBox(u" Automatic checks "_s);
    auto* inAutomatic = new QVBoxLayout(automatic);
    inAutomatic->addWidget(new QLabel(u"Select preferred frequency of automatic update checks:"_s));
    auto* radios = new QHBoxLayout;
    // The third value becomes the button id and is the interval in days; 0 is "Never".
    const std::tuple<const char*, const char*, int> choices[] = {{"RadUp00", "Never", 0},
                                                                 {"RadUp03", "Every 3 days", 3},
                                                                 {"RadUp07", "Every 7 days", 7},
                                                                 {"RadUp28", "Every 28 days", 28}};
    for (const auto& [name, caption, days] : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(caption));
        radio->setObjectName(QString::fromLatin1(name));
        radio->setAccessibleName(radio->text());
        intervals_->addButton(radio, days);
        radios->addWidget(radio);
    }
    radios->addStretch();
    lblNextCheck_->setObjectName(u"LblNextCheck"_s);
    inAutomatic->addLayout(radios);
    inAutomatic->addWidget(lblNextCheck_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(manual);
    layout->addWidget(automatic);
    layout->addStretch();

    connect(btnUpdateMan_, &QPushButton::clicked, this, &UpdatePage::BtnUpdateManClick);
    // Each link opens its help path and then emits `linkOpened`.
    const auto linkTo = [this](QLabel* link, const QString& path) {
        connect(link, &QLabel::linkActivated, this, [this, path] {
            openHelpPage(workbench_.prompts(), path);
            Q_EMIT linkOpened();
        });
    };
    linkTo(download, u"/setup/download/"_s);
    linkTo(changelog, u"/setup/changelog/"_s);
}

void UpdatePage::load(const settings::IniFile& ini) {
    const int interval = ini.readInt(k::CheckInterval);
    // An interval that is not offered checks no button; it then counts as "Never" below.
    intervals_->setExclusive(false);
    for (QAbstractButton* button : intervals_->buttons())
        button->setChecked(intervals_->id(button) == interval);
    intervals_->setExclusive(true);
    // `checkedId` is 0 for "Never" and -1 for no checked button; both show the next check for an
    // interval of 0.
    showNextCheck(intervals_->checkedId() > 0 ? interval : 0, ini.readDate(k::LastDate));
    // Connected only now, so that opening writes nothing.
    connect(intervals_, &QButtonGroup::idToggled, this, [this](int days, bool checked) {
        if (checked)
            onIntervalChosen(days);
    });
}

void UpdatePage::showNextCheck(int days, const QDate& lastDate) {
    lblNextCheck_->setText(update::nextCheckText(days, lastDate, QLocale()));
}

void UpdatePage::onIntervalChosen(int days) {
    // The date comes from the controller's clock, so a replaced clock also applies here, and the
    // same date is both written and used for the next-check line.
    const QDate today = updates_.today();
    changeSettings(workbench_, [days, today](settings::IniFile& ini) {
        update::chooseCheckInterval(ini, days, today);
    });
    showNextCheck(days, today);
}

void UpdatePage::BtnUpdateManClick() {
    memoUpdate_->setPlainText(update::checkingText());
    btnUpdateMan_->setEnabled(false);
    // The callback tests the guarded page pointer before touching any of its widgets.
    updates_.check(*fetcher_, [page = QPointer(this)](const update::UpdateResult& result) {
        if (!page)
            return;
        // An empty latest version leaves the label as it was, "?.?.?.?" until a check reports one.
        if (!result.latestVersion.isEmpty())
            page->lblLatest_->setText(result.latestVersion);
        // Windows line breaks in the result text become single newlines for the plain-text box.
        page->memoUpdate_->setPlainText(
            update::manualCheckText(result, page->updates_.runningVersion())
                .replace(u"\r\n"_s, u"\n"_s));
        // The button comes back only after a download error; after any judged answer it stays
        // disabled while the page is open.
        page->btnUpdateMan_->setEnabled(result.outcome == update::UpdateOutcome::DownloadError);
    });
}

} // namespace mw::gui
