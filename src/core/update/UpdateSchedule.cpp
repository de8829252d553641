/*
 * Decides and records when the automatic update check runs, keeping the check interval and the
 * last check date in the settings file's Update section. beginAutomaticCheck reads LastDate, asks
 * isCheckDue with the stored interval, and on a due check stamps today and returns the earlier
 * date. chooseCheckInterval writes or clears both keys from the frequency choice, and
 * nextCheckText formats the next date for display.
 */
#include "core/update/UpdateSchedule.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <algorithm>

namespace mw::update {

using namespace Qt::Literals::StringLiterals;
namespace k = settings::Keys;

bool isCheckDue(int interval, const QDate& lastDate, const QDate& today) {
    // Only the three offered non-zero intervals count; 0 and any other stored number fall through
    // to false.
    if (interval != 3 && interval != 7 && interval != 28)
        return false;
    // daysTo is negative when lastDate lies after today, so a future date never makes a check due;
    // with interval 7 the check is due from the seventh day after the last one.
    return lastDate.daysTo(today) >= interval;
}

std::expected<std::optional<QDate>, QString> beginAutomaticCheck(settings::IniFile& ini,
                                                                 const QDate& today) {
    if (!ini.hasSection(settings::Sections::Update))
        return std::nullopt;
    // A missing LastDate counts as today, so daysTo gives 0, no interval is reached, and nothing
    // is written.
    QDate last = today;
    if (const auto stored = ini.value(k::LastDate.key.section, k::LastDate.key.name)) {
        last = ini.dateFromText(*stored);
        // An unreadable date returns the error before any write, leaving ini as it was.
        if (!last.isValid())
            return std::unexpected(u"'%1' is not a valid date"_s.arg(*stored));
    }
    if (!isCheckDue(ini.readInt(k::CheckInterval), last, today))
        return std::nullopt;
    ini.writeDate(k::LastDate, today);
    return last;
}

void chooseCheckInterval(settings::IniFile& ini, int days, const QDate& today) {
    if (days == 0) {
        ini.deleteKey(k::CheckInterval.key);
        ini.deleteKey(k::LastDate.key);
        // The section is erased only when the two deletions left it with no lines, so any other
        // key in it stays.
        if (ini.hasSection(settings::Sections::Update) &&
            ini.sectionLines(settings::Sections::Update).isEmpty())
            ini.eraseSection(settings::Sections::Update);
        return;
    }
    ini.writeInt(k::CheckInterval, days);
    ini.writeDate(k::LastDate, today);
}

QString nextCheckText(int days, const QDate& lastDate, const QLocale& locale) {
    const QString label = u"Date of next automatic check: "_s;
    if (days == 0)
        return label + u"not assigned"_s;
    // The date is lastDate plus days, with day and month names taken from locale.
    return label + locale.toString(lastDate.addDays(days), u"ddd d MMM yyyy"_s);
}

} // namespace mw::update
