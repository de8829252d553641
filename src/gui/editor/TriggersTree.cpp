/*
 * Fills a flat QTreeWidget with the trigger outline of the bound editor's text, built by
 * lexing::buildTriggerOutline in the chosen sort, and moves the editor to a node's line and column
 * when it is clicked. bind attaches the editor's textChanged signal to the single-shot
 * rebuildTimer_, so typing keeps restarting the delay and the tree is rebuilt once after
 * kRebuildDelayMs. The context menu switches between the two sorts and opens only when the last
 * outline set the listsMatches property. The delegate reads dark_ by reference, so setDark changes
 * highlight colours without replacing it.
 */
#include "gui/editor/TriggersTree.h"

#include "gui/editor/EditorView.h"

#include <QActionGroup>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

// Each item stores its node's line and column under these roles for onItemClicked.
constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

// Selected or focused nodes are drawn bold, in gold on dark and steel blue on light themes.
class NodeDelegate : public QStyledItemDelegate {
public:
    // Holds the owner's flag by reference, so the flag must outlive the delegate.
    NodeDelegate(const bool& dark, QObject* parent) : QStyledItemDelegate(parent), dark_(dark) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
            option->font.setBold(true);
            const QColor colour = dark_ ? QColor(0xFF, 0xD7, 0x00) : QColor(0x46, 0x82, 0xB4);
            option->palette.setColor(QPalette::HighlightedText, colour);
            option->palette.setColor(QPalette::Text, colour);
            // A transparent highlight plus clearing State_Selected leaves the row background
            // alone, so selection shows only as bold coloured text.
            option->palette.setColor(QPalette::Highlight, Qt::transparent);
            option->state &= ~QStyle::State_Selected;
        }
    }

private:
    const bool& dark_;
};

} // namespace

TriggersTree::TriggersTree(QTreeWidget* tree, QTabWidget* leftPanel, QObject* parent)
    : QObject(parent), tree_(tree), leftPanel_(leftPanel), rebuildTimer_(new QTimer(this)),
      popTv_(new QMenu(tree)) {
    tree_->setObjectName(QStringLiteral("TVFile"));
    tree_->setAccessibleName(QStringLiteral("Triggers"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setIndentation(19);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setToolTip(QStringLiteral("Double click to show trigger"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    tree_->setFont(font);
    tree_->setItemDelegate(new NodeDelegate(dark_, tree_));
    popTv_->setObjectName(QStringLiteral("PopTV"));
    // The group makes the two sort actions mutually exclusive.
    auto* group = new QActionGroup(popTv_);
    byName_ = popTv_->addAction(QStringLiteral("Sort by name"));
    perFile_ = popTv_->addAction(QStringLiteral("Sort per file"));
    for (QAction* action : {byName_, perFile_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    perFile_->setChecked(true);
    connect(byName_, &QAction::triggered, this, [this] { setSort(lexing::TriggerSort::ByName); });
    connect(perFile_, &QAction::triggered, this, [this] { setSort(lexing::TriggerSort::PerFile); });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu is offered only when rebuild has stored a true listsMatches property on the
        // tree.
        if (tree_->property("listsMatches").toBool())
            popTv_->popup(tree_->viewport()->mapToGlobal(at));
    });
    rebuildTimer_->setSingleShot(true);
    rebuildTimer_->setInterval(kRebuildDelayMs);
    // Each text change restarts the timer, so a burst of typing produces a single rebuild.
    connect(rebuildTimer_, &QTimer::timeout, this, &TriggersTree::rebuild);
    connect(tree_, &QTreeWidget::itemClicked, this, &TriggersTree::onItemClicked);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &TriggersTree::onItemClicked);
    connect(leftPanel_, &QTabWidget::currentChanged, this, &TriggersTree::refresh);
    // The first build has no bound document and shows the outline for no text.
    rebuild();
}

void TriggersTree::bind(EditorView* document) {
    // The previous editor's connection is removed first, so only the bound editor restarts the
    // timer.
    if (bound_)
        disconnect(bound_->editor(), &QsciScintilla::textChanged, rebuildTimer_, nullptr);
    bound_ = document;
    if (bound_)
        connect(bound_->editor(), &QsciScintilla::textChanged, rebuildTimer_,
                qOverload<>(&QTimer::start));
    rebuild();
}

void TriggersTree::follow(EditorView* document) {
    // A null document is always rebound, which empties the binding; the same document keeps its
    // connection and its tree.
    if (document == nullptr || document != bound_)
        bind(document);
}

void TriggersTree::resetSort() {
    // Only the stored sort and the menu check change; the tree keeps its order until the next
    // rebuild.
    sort_ = lexing::TriggerSort::PerFile;
    perFile_->setChecked(true);
}

void TriggersTree::setSort(lexing::TriggerSort sort) {
    sort_ = sort;
    (sort == lexing::TriggerSort::ByName ? byName_ : perFile_)->setChecked(true);
    rebuild();
}

void TriggersTree::refresh() {
    rebuild();
}

void TriggersTree::rebuild() {
    std::optional<QString> text;
    if (bound_)
        text = bound_->text();
    const lexing::TriggerOutline outline =
        lexing::buildTriggerOutline(text ? std::optional<QStringView>(*text) : std::nullopt, sort_);
    // Updates are held off while the tree is cleared and refilled, so it repaints once.
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(outline.nodes.size()));
    for (const lexing::TriggerNode& node : outline.nodes) {
        auto* item = new QTreeWidgetItem(QStringList{node.caption});
        item->setData(0, kLineRole, node.line);
        item->setData(0, kColumnRole, node.dashColumn);
        items.append(item);
    }
    tree_->addTopLevelItems(items);
    tree_->setProperty("listsMatches", outline.listsMatches);
    tree_->setUpdatesEnabled(true);
}

void TriggersTree::onItemClicked(QTreeWidgetItem* item) {
    // A null item or a negative line does nothing, and so does a click while no document is bound.
    const int line = item ? item->data(0, kLineRole).toInt() : -1;
    if (line < 0 || !bound_)
        return;
    QsciScintilla* editor = bound_->editor();
    // The caret goes to the node's dash column on its line; the line is then scrolled into view
    // and focus returns to the editor.
    editor->setCursorPosition(line, item->data(0, kColumnRole).toInt());
    editor->ensureLineVisible(line);
    editor->setFocus();
}

void TriggersTree::setDark(bool dark) {
    dark_ = dark;
    QPalette palette = tree_->palette();
    palette.setColor(QPalette::Base,
                     dark ? QColor(0x2B, 0x2B, 0x2B)
                          : tree_->style()->standardPalette().color(QPalette::Window));
    palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    tree_->setPalette(palette);
    // The viewport is repainted because the delegate reads dark_ only while painting.
    tree_->viewport()->update();
}

QStringList TriggersTree::captions() const {
    QStringList result;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        result.append(tree_->topLevelItem(i)->text(0));
    return result;
}

} // namespace mw::gui
