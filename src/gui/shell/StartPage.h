#pragma once

#include <QWidget>

class QLabel;
class QGroupBox;
class QVBoxLayout;

namespace mw::gui {

class Workbench;

// What the editor area shows while no document is open: the active folder (or why Espanso's
// folder was not found, with the Folder menu's choices), the first steps, the recent files and
// where the settings live. Its buttons run the window's own commands.
class StartPage : public QWidget {
    Q_OBJECT
public:
    StartPage(Workbench& workbench, QString espansoFolder, QWidget* parent = nullptr);

    // Reads the folder, the recent files and the settings path again.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* commandButton(const QString& caption, const QString& commandId,
                           const QString& objectName);
    void fillRecentFiles();

    Workbench& workbench_;
    QString espansoFolder_;
    QLabel* folderText_ = nullptr;
    QWidget* folderChoices_ = nullptr;
    QGroupBox* recentGroup_ = nullptr;
    QVBoxLayout* recentList_ = nullptr;
    QLabel* settingsText_ = nullptr;
};

} // namespace mw::gui
