#pragma once

#include <QDialog>

class QButtonGroup;
class QStackedWidget;

namespace mw::gui {

class ConvertSettingsPage;
class GeneralPage;
class PathsPage;
class SettingsController;
class SortPage;
class StylePage;
class UpdatePage;

// The pages of the settings dialog, in the order of its left-hand buttons.
enum class SettingsPage { General, Style, Paths, Update, Sort, Convert };

// The settings dialog (`TfProps`): six pages chosen by the buttons on its left. General, Style
// and Update values are written when they change; Sort and Convert values only by "&Save",
// which also brings the open editors in line with the General and Style pages.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(SettingsController& controller, SettingsPage page, QWidget* parent = nullptr);

    SettingsPage currentPage() const;
    void showPage(SettingsPage page);

private:
    void BtnSavePropsClick();
    void addButtons(QWidget* page, bool saveAndCancel);

    SettingsController& controller_;
    QButtonGroup* pageButtons_;
    QStackedWidget* pages_;
    GeneralPage* general_;
    StylePage* style_;
    PathsPage* paths_;
    UpdatePage* update_;
    SortPage* sort_;
    ConvertSettingsPage* convert_;
};

} // namespace mw::gui
