#pragma once

#include "core/analysis/MatchList.h"

#include <QObject>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace mw::gui {

class Workbench;

// The List tab of the left panel: the match list options and the buttons "Select all" and
// "List", which opens the list of the active folder's matches in a new untitled tab.
class ListTab : public QObject {
    Q_OBJECT
public:
    // Fills `page` (the tab's empty page) and lives as long as it.
    ListTab(Workbench& workbench, QWidget* page);

    analysis::MatchListOptions options() const;

private:
    void BtnListClick();
    void BtnListAllClick();
    void ChkListClick();

    Workbench& workbench_;
    QCheckBox* chkListFile_;
    QCheckBox* chkListImp_;
    QCheckBox* chkListStd_;
    QCheckBox* chkListMulti_;
    QCheckBox* chkListRegex_;
    QRadioButton* radLblWith_;
    QRadioButton* radLblWo_;
    QRadioButton* radLblAll_;
    QPushButton* btnListAll_;
    QPushButton* btnList_;
};

} // namespace mw::gui
