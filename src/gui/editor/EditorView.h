#pragma once

#include "core/recovery/SwapRecord.h"
#include "core/settings/EditorSettings.h"
#include "core/text/Lines.h"
#include "core/text/TextFile.h"
#include "core/workspace/EditorChoices.h"

#include <QByteArrayView>
#include <QFont>
#include <QFrame>
#include <QString>
#include <array>
#include <expected>

class QMenu;
class QsciScintilla;
class QUrl;

namespace mw::gui {

class LinkHighlighter;
class Prompts;
class SyncEditController;

// The font an editor shows for the stored family and size: the family when it is installed,
// otherwise the system's fixed-width font at that size.
QFont editorFont(const QString& family, int pointSize);

// One tab's document: the editor control `Memo1`, the file it belongs to (empty when untitled)
// and the editor's modified flag. Reading and writing go through core's text file rules.
class EditorView : public QFrame {
    Q_OBJECT
public:
    // A document larger than this opens without word wrap: wrapping a multi-megabyte text
    // takes the editor control minutes.
    static constexpr qint64 kWrapLimitBytes = 2 * 1024 * 1024;

    explicit EditorView(const QString& untitledName, QWidget* parent = nullptr);

    QsciScintilla* editor() const { return memo_; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    bool isModified() const;
    void setModified(bool modified);
    // The file name part, or the untitled name; "*" appended while modified.
    QString title() const;
    bool isNewFile() const { return fileName_.isEmpty(); }
    // True when the document has a file and it is `path`, letter case ignored.
    bool isTheFile(const QString& path) const;
    text::LineBreak lineBreak() const { return lineBreak_; }
    // The name the tab had when it was made (what an untitled document is called).
    const QString& untitledName() const { return untitledName_; }
    // The encoding the file was read in, and the file on disk as it was when it was last
    // loaded, reloaded or saved: where the unsaved edits began.
    text::TextEncoding encoding() const { return encoding_; }
    const recovery::DiskStamp& diskStamp() const { return diskStamp_; }

    // Replaces the text with the file's (UTF-8, else UTF-16 by its mark, else Windows-1252),
    // keeping its line-break style; clears the modified flag and takes the full path.
    std::expected<void, QString> loadFile(const QString& path);
    // Replaces the text with the file's again as one undoable step, so Undo brings unsaved
    // edits back, and clears the modified flag; the caret and the view stay where they were.
    std::expected<void, QString> reloadFile();
    // The overwrite questions, then the text as UTF-8 without byte-order mark. False when the
    // user said No or the write failed (the failure was shown); the document is then unchanged.
    bool saveFile(const QString& path, Prompts& prompts);

    QString text() const;
    // The control's own UTF-8 text in the two pieces it keeps it in (before and after its gap),
    // read in place: valid until the next change of the text.
    std::array<QByteArrayView, 2> utf8Pieces() const;
    // Whether the UTF-8 text contains `needle`, looked for without moving the text.
    bool containsUtf8(QByteArrayView needle) const;
    void setText(const QString& text);
    // Puts a generated text (CR LF between lines) in with this document's line breaks.
    void setGeneratedText(const QString& crlfText);
    // Puts the text of a swap copy in, as one undoable step over what the tab holds; the
    // document is then modified, and its edits count as begun from `base`.
    void recoverText(const QByteArray& utf8, text::LineBreak lineBreak, text::TextEncoding encoding,
                     const recovery::DiskStamp& base);

    void configure(const settings::EditorSettings& settings, bool readOnly);
    // A document that no setting makes editable (the log).
    void setAlwaysReadOnly(bool alwaysReadOnly);
    void setLexerKind(workspace::LexerKind kind, bool dark);
    workspace::LexerKind lexerKind() const { return lexerKind_; }
    // A report shown in a tab (a match list, Espanso's output) is coloured as YAML but is no
    // match file: live validation leaves it alone.
    void setReport(bool report) { report_ = report; }
    bool isReport() const { return report_; }
    // The lexer for `kind` when it is not the current one, with the view left where it was
    // (a save that changed the extension); nothing otherwise.
    void changeLexerKind(workspace::LexerKind kind, bool dark);
    void setZoomPercent(int percent);
    // Off, at the window edge, or at the right margin column.
    void setWrap(bool wrap, bool atWindowEdge);
    bool wrapSuppressed() const { return wrapSuppressed_; }
    void foldAll(bool fold);
    // Caret line and column from 1, as the status bar shows them.
    std::pair<int, int> caretPosition() const;
    bool overwriteMode() const;
    // Puts the caret at `from` (a QString index into text()), selects `length` code units and
    // scrolls so that the caret line is in the middle of the view.
    void highlightRange(qsizetype from, qsizetype length);
    SyncEditController& syncEdit() const { return *syncEdit_; }
    LinkHighlighter& links() const { return *links_; }
    // The width of the gutter bands left of the text.
    int gutterWidth() const;

Q_SIGNALS:
    void titleChanged(mw::gui::EditorView* document);
    // The text was just read from or written to the document's file.
    void diskSynced(mw::gui::EditorView* document);
    void caretMoved();
    void focused(mw::gui::EditorView* document);
    // A right click on the gutter, at a global position.
    void gutterMenuRequested(const QPoint& at);
    // The text's context menu is about to open: features add their items to `menu`.
    void textMenuRequested(mw::gui::EditorView* document, QMenu* menu);
    // Ctrl+click on an address in the text.
    void linkActivated(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the file's line-break style and wrap limit; gives the text to show.
    QString adopt(const text::LoadedText& loaded);
    void applyWrapMargin();
    // Takes a line-break style (None keeps the current one) for the text and for new lines.
    void takeLineBreak(text::LineBreak lineBreak);
    // Replaces the whole text inside one undo action.
    void replaceAllAsOneStep(const QByteArray& utf8);
    void noteDiskState(text::TextEncoding encoding);
    void showTokenHint(int position, int x, int y);

    QsciScintilla* memo_;
    SyncEditController* syncEdit_;
    LinkHighlighter* links_;
    QString fileName_;
    QString untitledName_;
    text::LineBreak lineBreak_;
    text::TextEncoding encoding_ = text::TextEncoding::Utf8;
    recovery::DiskStamp diskStamp_;
    workspace::LexerKind lexerKind_ = workspace::LexerKind::Yaml;
    settings::EditorSettings settings_;
    bool wrapAtWindow_ = true;
    bool wrap_ = false;
    bool wrapSuppressed_ = false;
    bool alwaysReadOnly_ = false;
    bool report_ = false;
    int baseFontSize_ = 11;
    bool labelsEveryFifthLine_ = false;
};

} // namespace mw::gui
