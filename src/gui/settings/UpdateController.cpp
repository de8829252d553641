/*
 * Runs the update checks. The start-up check asks the schedule in the settings file whether a
 * check is due, stores the moved `LastDate` before downloading, and hands the judged result to
 * `onAutomaticResult`, which writes the previous date back after a download error or fills the
 * panel when a newer version exists. `check` is also used by the manual check of the settings
 * page: it fetches the configured address with the current limits and judges the page against the
 * running version. The panel exists only after `attachPanel`, so each use of it tests for null.
 */
#include "gui/settings/UpdateController.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/update/UpdateSchedule.h"
#include "gui/settings/SettingsWidgets.h"
#include "gui/settings/UpdatePanel.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

// The clock defaults to the system date; `setClock` replaces it.
UpdateController::UpdateController(Workbench& workbench, QObject* parent)
    : QObject(parent), workbench_(workbench), fetcher_(new UpdateFetcher(this)),
      runningVersion_(QStringLiteral(MATCHWRIGHT_VERSION)),
      today_([] { return QDate::currentDate(); }) {}

void UpdateController::attachPanel(QWidget* findPanel) {
    panel_ = new UpdatePanel(workbench_.prompts(), findPanel);
}

void UpdateController::setDark(bool dark) {
    if (panel_ != nullptr)
        panel_->setDark(dark);
}

// Reads the settings file anew on each call, falling back to defaults, so each check uses the
// address stored at that moment.
QString UpdateController::address() const {
    return settings::IniFile::openOrDefaults(workbench_.settingsFilePath())
        .readText(settings::Keys::UpdateAddress);
}

// The running version is copied into the callback when the download starts, so a later
// `setRunningVersion` does not change the judgement of a download already under way.
void UpdateController::check(UpdateFetcher& fetcher, Judged judged) const {
    fetcher.fetch(address(), limits_,
                  [judged = std::move(judged),
                   version = runningVersion_](const std::expected<QByteArray, QString>& page) {
                      judged(update::judgeUpdate(version, page));
                  });
}

void UpdateController::startAutomaticCheck() {
    auto ini = settings::IniFile::open(workbench_.settingsFilePath());
    if (!ini)
        return; // an unreadable settings file has no schedule to follow
    // A value holding a date means a check is due; that date is the previous `LastDate`, kept so a
    // failed download can restore it.
    const auto begun = update::beginAutomaticCheck(*ini, today_());
    if (!begun) {
        workbench_.prompts().error(u"Update check"_s, begun.error());
        return;
    }
    if (!begun->has_value())
        return;
    // The moved date is stored before fetching; if storing fails, no download starts.
    if (const auto written = ini->writeBack(); !written) {
        workbench_.prompts().error(u"Settings"_s, written.error());
        return;
    }
    const QDate previous = **begun;
    // `fetcher_` is a child of this controller, so destroying the controller drops the download
    // without calling back, and the captured `this` is not used afterwards.
    check(*fetcher_, [this, previous](const update::UpdateResult& result) {
        onAutomaticResult(result, previous);
    });
}

void UpdateController::onAutomaticResult(const update::UpdateResult& result,
                                         const QDate& previousDate) {
    switch (result.outcome) {
    case update::UpdateOutcome::DownloadError:
        // The next start tries again. Nothing is shown.
        changeSettings(workbench_, [&previousDate](settings::IniFile& ini) {
            ini.writeDate(settings::Keys::LastDate, previousDate);
        });
        return;
    case update::UpdateOutcome::Available:
        // Without an attached panel the result is dropped; an address that fails the check puts an
        // empty URL in the text.
        if (panel_ != nullptr)
            panel_->showUpdate(
                update::updatePanelText(runningVersion_, result.latestVersion,
                                        update::checkUpdateAddress(address()).value_or(QUrl())),
                workbench_.darkTheme());
        return;
    // `LastDate` keeps today's date, so the next automatic check waits a full interval.
    case update::UpdateOutcome::Current:
    case update::UpdateOutcome::Ahead:
        return;
    }
}

} // namespace mw::gui
