#pragma once

#include "core/authoring/DateFormat.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace mw::gui {

class Prompts;

// The date and time string builder: picks from two lists of specifiers go into a format string,
// and a preview shows what Espanso's date variable makes of it now. Copy takes the format string.
class DateFormatDialog : public QDialog {
    Q_OBJECT
public:
    DateFormatDialog(Prompts& prompts, QWidget* parent);

    // The moment and locale the preview uses; by default the current local time and the locale
    // Espanso would pick on this system.
    void setPreviewSource(std::function<authoring::LocalMoment()> clock,
                          const authoring::DateLocale& locale);
    QString formatText() const;
    QString previewText() const;

private:
    void insertSpecifier(QListWidgetItem* item);
    void updatePreview();

    Prompts& prompts_;
    QLineEdit* editFormat_;
    QLineEdit* editPreview_;
    std::function<authoring::LocalMoment()> clock_;
    authoring::DateLocale locale_;
};

} // namespace mw::gui
