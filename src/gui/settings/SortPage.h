#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class Prompts;

// The settings dialog's "Sort" page (`TabSort`): sort all matches together, or group them by
// kind in the order of the list, set with "&Up" and "&Down". Nothing is written until the
// dialog saves.
class SortPage : public QWidget {
    Q_OBJECT
public:
    SortPage(Prompts& prompts, QWidget* parent = nullptr);

    void load(const settings::IniFile& ini);
    void store(settings::IniFile& ini) const;
    // The four kind names in the list's order.
    QStringList kindOrder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateButtons();
    void moveSelected(int step);

    Prompts& prompts_;
    QCheckBox* chkSortAll_;
    QListWidget* listBoxYml_;
    QPushButton* btnUp_;
    QPushButton* btnDown_;
};

} // namespace mw::gui
