#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace mw::gui {

class Workbench;

// The match sort settings of section "Yaml": sort all matches together, or group them by kind in
// the order of the list. Nothing is written until "&Save"; "&Cancel" discards the changes.
class SortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SortSettingsDialog(Workbench& workbench, QWidget* parent = nullptr);

    // The four kind names in the list's order.
    QStringList kindOrder() const;

private:
    void load();
    void save();
    void updateButtons();
    void moveSelected(int step);

    Workbench& workbench_;
    QCheckBox* chkSortAll_;
    QListWidget* listBoxYml_;
    QPushButton* btnUp_;
    QPushButton* btnDown_;
};

// The list of kind names as the dialog shows it for the stored positions (single, basic, multi,
// regex): starting from the default order, each name is moved to its stored position in turn; a
// position outside 0 to 3 leaves the name where it is.
QStringList sortKindOrder(int single, int basic, int multi, int regex);

} // namespace mw::gui
