#pragma once

#include "core/workspace/FolderPaths.h"

#include <QWidget>

class QAction;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mw::gui {

class Prompts;
class Workbench;

// The settings dialog's "Paths" page (`TabPaths`): the Espanso folders, one radio button each,
// and the "Copy" menu that puts the selected path, all paths, or all paths with the
// subfolders of the default and packages folders on the clipboard; and the Espanso program
// the Espanso commands run, chosen here and written at once.
class PathsPage : public QWidget {
    Q_OBJECT
public:
    PathsPage(Workbench& workbench, QWidget* parent = nullptr);

    // `espansoProgram` is the chosen program, empty when the one on PATH is used.
    void load(const workspace::FolderPathList& paths, const QString& espansoProgram);
    // The path each entry stands for, top to bottom; empty for an entry not assigned.
    QStringList entryPaths() const;

Q_SIGNALS:
    // "Help on folder paths" opened its page; the dialog closes.
    void helpOpened();

private:
    void iCopySelClick();
    void iCopyAllClick();
    void iCopySubClick();
    void chooseEspansoProgram();
    void useEspansoOnPath();
    void showEspansoProgram(const QString& chosen);

    Workbench& workbench_;
    Prompts& prompts_;
    workspace::FolderPathList paths_;
    QButtonGroup* group_;
    QList<QRadioButton*> entries_;
    QAction* iCopySel_;
    QLabel* lblEspansoExe_;
    QPushButton* btnEspansoPath_;
};

} // namespace mw::gui
