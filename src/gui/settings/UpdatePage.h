#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class UpdateController;
class UpdateFetcher;
class Workbench;

// The settings dialog's "Update" page (`TabUpdate`): the manual check with its texts, the
// download and changelog links, and the frequency of automatic checks, written at once.
class UpdatePage : public QWidget {
    Q_OBJECT
public:
    UpdatePage(Workbench& workbench, UpdateController& updates, QWidget* parent = nullptr);

    // Checks the frequency button of the stored interval (none for an interval not offered)
    // without writing anything.
    void load(const settings::IniFile& ini);

Q_SIGNALS:
    // A link opened its page; the dialog closes.
    void linkOpened();

private:
    void BtnUpdateManClick();
    void onIntervalChosen(int days);
    void showNextCheck(int days, const QDate& lastDate);

    Workbench& workbench_;
    UpdateController& updates_;
    UpdateFetcher* fetcher_;
    QLabel* lblLatest_;
    QPlainTextEdit* memoUpdate_;
    QPushButton* btnUpdateMan_;
    QButtonGroup* intervals_;
    QLabel* lblNextCheck_;
};

} // namespace mw::gui
