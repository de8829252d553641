#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace mw::gui {

class Prompts;

// "Organize favorites": edits the list of favorite files and folders; OK keeps the result.
class FavoritesDialog : public QDialog {
    Q_OBJECT
public:
    FavoritesDialog(Prompts& prompts, const QStringList& entries, const QString& startFolder,
                    QWidget* parent = nullptr);
    QStringList entries() const;

private:
    void addFile();
    void addFolder();
    void editEntry();
    void deleteEntry();
    void move(int by);
    void sortEntries();

    Prompts& prompts_;
    QString startFolder_;
    QListWidget* list_;
};

} // namespace mw::gui
