#pragma once

#include "core/update/UpdateCheck.h"
#include "gui/settings/UpdateFetcher.h"

#include <QDate>
#include <QObject>
#include <functional>

namespace mw::gui {

class UpdatePanel;
class Workbench;

// The update check: the automatic one at start-up, which shows the update panel when a newer
// version exists, and the download and judgement that the manual check of the settings dialog
// runs. The product-information page is read from the address in the settings file.
class UpdateController : public QObject {
    Q_OBJECT
public:
    using Judged = std::function<void(const update::UpdateResult& result)>;

    UpdateController(Workbench& workbench, QObject* parent = nullptr);

    // Places the update panel over `findPanel`, hidden.
    void attachPanel(QWidget* findPanel);
    UpdatePanel* panel() const { return panel_; }
    void setDark(bool dark);

    // At the first show of the window: checks when the interval has passed, with `LastDate`
    // moved to today and put back when the download fails.
    void startAutomaticCheck();
    // Downloads the page with `fetcher` and judges it against the running version.
    void check(UpdateFetcher& fetcher, Judged judged) const;

    QString address() const;
    const QString& runningVersion() const { return runningVersion_; }
    QDate today() const { return today_(); }

    // Tests replace the running version, the clock and the download limits.
    void setRunningVersion(const QString& version) { runningVersion_ = version; }
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }
    void setLimits(const UpdateFetcher::Limits& limits) { limits_ = limits; }

private:
    void onAutomaticResult(const update::UpdateResult& result, const QDate& previousDate);

    Workbench& workbench_;
    UpdateFetcher* fetcher_;
    UpdatePanel* panel_ = nullptr;
    QString runningVersion_;
    std::function<QDate()> today_;
    UpdateFetcher::Limits limits_;
};

} // namespace mw::gui
