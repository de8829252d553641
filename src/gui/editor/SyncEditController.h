#pragma once

#include "core/workspace/SyncEditBlock.h"

#include <QObject>
#include <optional>
#include <vector>

class QsciScintilla;

namespace mw::gui {

// SyncEdit on one editor: the gutter buttons that create and remove a block, the colours of
// the range and of its repeated words, and the repeating of each change made in an occurrence
// of the active word in the others. A keystroke and its repeats form one undo step.
class SyncEditController : public QObject {
    Q_OBJECT
public:
    // The gutter band that holds the two buttons.
    static constexpr int kMargin = 3;

    explicit SyncEditController(QsciScintilla* editor);

    void setDark(bool dark);
    const workspace::SyncEditBlock* block() const { return block_ ? &*block_ : nullptr; }
    // "Create SyncEdit block": the selection becomes the block's range, the word at the caret
    // active. False when nothing is selected.
    bool createFromSelection();
    // "Remove SyncEdit block".
    void removeBlock();
    // The gutter button shown on `line` as its hint, empty when the line shows none.
    QString buttonHint(int line) const;
    // A click on the gutter button of `line`.
    void clickButton(int line);
    int rangeIndicator() const { return rangeIndicator_; }
    int activeIndicator() const { return activeIndicator_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onModified(int position, int type, const char* text, int length);
    void applyMirrors();
    void rescan();
    void paint();
    void refreshButtons();
    int lineOf(qsizetype position) const;
    int selectionEndLine() const;
    bool hasSelection() const;

    QsciScintilla* editor_;
    std::optional<workspace::SyncEditBlock> block_;
    std::vector<workspace::MirrorChange> pending_;
    std::optional<int> applyingFor_; // the occurrence a mirrored change is being made in
    bool grouping_ = false;
    bool flushQueued_ = false;
    int createMarker_ = -1;
    int removeMarker_ = -1;
    int rangeIndicator_ = -1;
    int rangeTextIndicator_ = -1;
    int activeIndicator_ = -1;
    int inactiveIndicator_ = -1;
    int inactiveTextIndicator_ = -1;
};

} // namespace mw::gui
