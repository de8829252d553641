#pragma once

#include "core/lexing/TriggerOutline.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace mw::gui {

class EditorView;

// The Triggers tab: `TVFile` lists the match blocks of the document it is bound to, rebuilt a
// second after that document's text changed, in document order or by name. A click moves the
// caret to the match.
class TriggersTree : public QObject {
    Q_OBJECT
public:
    static constexpr int kRebuildDelayMs = 1000;

    TriggersTree(QTreeWidget* tree, QTabWidget* leftPanel, QObject* parent);

    // Binds the tree to a document (nullptr: unbinds and shows the "open a file" node).
    void bind(EditorView* document);
    // Binds the tree to a document it does not show yet; the document it shows stays as it is,
    // and a rebuild for its last edit stays on its timer (a save changes no text).
    void follow(EditorView* document);
    // A new document resets the sort to document order.
    void resetSort();
    void refresh();
    void setDark(bool dark);
    QStringList captions() const;
    QMenu* menu() const { return popTv_; }

private:
    void rebuild();
    void onItemClicked(QTreeWidgetItem* item);
    void setSort(lexing::TriggerSort sort);

    QTreeWidget* tree_;
    QTabWidget* leftPanel_;
    QPointer<EditorView> bound_;
    QTimer* rebuildTimer_;
    QMenu* popTv_;
    QAction* byName_;
    QAction* perFile_;
    lexing::TriggerSort sort_ = lexing::TriggerSort::PerFile;
    bool dark_ = false;
};

} // namespace mw::gui
