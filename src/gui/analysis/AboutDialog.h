#pragma once

#include "core/analysis/Statistics.h"

#include <QDialog>

class QPlainTextEdit;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace mw::gui {

class Workbench;

// The about dialog: Stats (match statistics over one of four scopes, recomputed from the
// "Recheck" menu), About and Uses pages. The caption follows the page shown.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    enum class Page { Stats, About, Uses };
    AboutDialog(Workbench& workbench, Page page, QWidget* parent = nullptr);

    QString statsText() const;
    // Recomputes the Stats page for `scope` (the "Recheck" menu's items).
    void getStats(analysis::StatsScope scope);

private:
    void PgCtrlAbtChange(int index);
    QWidget* buildStatsPage();
    QWidget* buildAboutPage();
    QWidget* buildUsesPage();
    void openLinkAndClose(const QUrl& url);

    Workbench& workbench_;
    QTabWidget* pgCtrlAbt_ = nullptr;
    QPlainTextEdit* memoStats_ = nullptr;
    QToolButton* popError_ = nullptr;
};

} // namespace mw::gui
