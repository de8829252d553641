#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <expected>
#include <optional>

namespace mw::settings {
class IniFile;
}

namespace mw::update {

// The intervals offered for automatic checks, in days; 0 is "Never".
inline constexpr int kCheckIntervals[] = {0, 3, 7, 28};

// Whether an automatic check is due: the interval is 3, 7 or 28 days and at least that many
// whole days lie between the last check and today. Any other interval never checks.
bool isCheckDue(int interval, const QDate& lastDate, const QDate& today);

// The start-up step of the automatic check, on `ini` (the caller writes it back): when the
// section "Update" exists and a check is due, writes `LastDate` = today and gives the date it
// held before (today when it was missing), to be put back if the download fails. Nothing when
// no check is due. Fails when the stored `LastDate` is not a date; nothing is written then.
std::expected<std::optional<QDate>, QString> beginAutomaticCheck(settings::IniFile& ini,
                                                                 const QDate& today);

// A choice of the Update page's frequency buttons, on `ini`: 0 removes `CheckInterval` and
// `LastDate` (the section goes with them unless it holds an address of its own); 3, 7 or 28
// writes the interval and `LastDate` = today.
void chooseCheckInterval(settings::IniFile& ini, int days, const QDate& today);

// "Date of next automatic check: " and the date `days` after `lastDate` as "ddd d MMM yyyy" in
// `locale`, or "not assigned" for 0.
QString nextCheckText(int days, const QDate& lastDate, const QLocale& locale);

} // namespace mw::update
