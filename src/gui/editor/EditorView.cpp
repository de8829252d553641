/*
 * One document tab: a frame holding a QScintilla control, with the file it was loaded from or
 * saved to, its line break, encoding and disk stamp, and the editor settings, lexer and colours
 * applied to it. The constructor sets up the control, attaches the helpers for fold placeholders,
 * YAML indenting, synchronised editing and links, and wires the control's signals to the view's
 * own. Loading, reloading and recovery pass through adopt or takeLineBreak and then
 * replaceAllAsOneStep or setText, and each ends by recording the disk state and emitting
 * titleChanged. settings_, baseFontSize_ and the wrap flags feed applyWrapMargin, which runs again
 * whenever the line count, the size, the zoom or the lexer changes. Saving and byte searches read
 * the control's buffer directly through utf8Pieces.
 */
#include "gui/editor/EditorView.h"

#include "core/text/AtomicFile.h"
#include "core/text/TextFile.h"
#include "core/workspace/Utf8Offsets.h"
#include "gui/editor/EditorDisplay.h"
#include "gui/editor/EspansoLexer.h"
#include "gui/editor/LexerFactory.h"
#include "gui/editor/LinkHighlighter.h"
#include "gui/editor/SyncEditController.h"
#include "gui/editor/YamlAutoIndent.h"
#include "gui/shell/Prompts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QToolTip>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <array>
#include <cmath>

namespace mw::gui {

// The font that actually resolves is compared by family name, ignoring case; when it differs the
// system's fixed-width font is used at the requested point size.
QFont editorFont(const QString& family, int pointSize) {
    QFont font(family, pointSize);
    // The stored default names a Windows font; where it is missing use the system's
    // fixed-width font rather than a proportional substitute.
    if (family.isEmpty() || QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // Some platforms name no fixed-width font of their own: ask for any.
        if (!QFontInfo(font).fixedPitch()) {
            font = QFont(QStringLiteral("monospace"));
            font.setStyleHint(QFont::Monospace);
        }
        font.setPointSize(pointSize);
    }
    return font;
}

// lineBreak_ starts as the platform's line break until a file supplies one.
EditorView::EditorView(const QString& untitledName, QWidget* parent)
    : QFrame(parent), memo_(new QsciScintilla(this)), untitledName_(untitledName),
      lineBreak_(text::platformLineBreak()) {
    setObjectName(QStringLiteral("TfEdit"));
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setAccessibleName(QStringLiteral("Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);

    // UTF-8 mode makes the control's positions UTF-8 byte offsets, which the searches and
    // highlightRange convert to and from.
    memo_->setUtf8(true);
    memo_->setEolMode(lineBreak_ == text::LineBreak::CrLf ? QsciScintilla::EolWindows
                                                          : QsciScintilla::EolUnix);
    memo_->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    memo_->setAutoIndent(true);
    memo_->setBackspaceUnindents(true);
    memo_->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    memo_->setScrollWidthTracking(true);
    // The horizontal scroll width starts at 1 and, with tracking on, grows to the widest line
    // displayed.
    memo_->setScrollWidth(1);
    memo_->setEdgeColor(QColor(0xC0, 0xC0, 0xC0));
    // "$" and "#" belong to words (Espanso variables and hashtag triggers).
    memo_->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, 0UL,
                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#");
    // Dwell time in milliseconds before SCN_DWELLSTART fires for showTokenHint.
    memo_->SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, 600UL);

    connect(memo_, &QsciScintilla::modificationChanged, this,
            [this] { Q_EMIT titleChanged(this); });
    connect(memo_, &QsciScintilla::cursorPositionChanged, this, [this] { Q_EMIT caretMoved(); });
    // A new line count can add a digit to the largest line number, and a wider band narrows the
    // text area, so the wrap column is set again.
    connect(memo_, &QsciScintilla::linesChanged, this, [this] {
        display::fitLineNumberBand(memo_);
        applyWrapMargin();
    });
    new FoldPlaceholders(memo_);
    new YamlAutoIndent(memo_);
    connect(memo_, &QsciScintilla::SCN_DWELLSTART, this, &EditorView::showTokenHint);
    connect(memo_, &QsciScintilla::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
    memo_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    syncEdit_ = new SyncEditController(memo_);
    links_ = new LinkHighlighter(memo_);
    connect(links_, &LinkHighlighter::activated, this, &EditorView::linkActivated);
    // This must come last, because setLexerKind calls into syncEdit_ and links_.
    setLexerKind(workspace::LexerKind::Yaml, false);
}

// Pixel width of all margins together, measured from the viewport's left edge; eventFilter uses it
// to tell clicks in the gutter from clicks in the text.
int EditorView::gutterWidth() const {
    int width = 0;
    for (int margin = 0; margin < memo_->margins(); ++margin)
        width += memo_->marginWidth(margin);
    return width;
}

bool EditorView::isModified() const {
    return memo_->isModified();
}

void EditorView::setModified(bool modified) {
    memo_->setModified(modified);
}

QString EditorView::title() const {
    QString base = fileName_.isEmpty() ? untitledName_ : QFileInfo(fileName_).fileName();
    if (isModified())
        base += u'*';
    return base;
}

bool EditorView::isTheFile(const QString& path) const {
    // An untitled tab never matches; paths are compared ignoring case.
    return !fileName_.isEmpty() && fileName_.compare(path, Qt::CaseInsensitive) == 0;
}

QString EditorView::text() const {
    return memo_->text();
}

// The control keeps its text in a gap buffer; the two views are the bytes before and after the gap
// and point into that buffer, so they are only used before the document next changes. Example:
// length 100, gap at 40 gives pieces [0, 40) and [40, 100).
std::array<QByteArrayView, 2> EditorView::utf8Pieces() const {
    using Sci = QsciScintillaBase;
    const long length = memo_->SendScintilla(Sci::SCI_GETLENGTH);
    const long gap = memo_->SendScintilla(Sci::SCI_GETGAPPOSITION);
    auto range = [this](long from, long to) {
        // A range on one side of the gap is read in place.
        const auto* bytes = reinterpret_cast<const char*>(memo_->SendScintilla(
            Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
        return QByteArrayView(bytes, to - from);
    };
    return {range(0, gap), range(gap, length)};
}

bool EditorView::containsUtf8(QByteArrayView needle) const {
    const auto [before, after] = utf8Pieces();
    if (before.contains(needle) || after.contains(needle))
        return true;
    // An occurrence across the gap lies in its last and first bytes.
    const qsizetype reach = needle.size() - 1;
    QByteArray seam = before.last(std::min(reach, before.size())).toByteArray();
    seam.append(after.first(std::min(reach, after.size())));
    return seam.contains(needle);
}

void EditorView::setText(const QString& text) {
    memo_->setText(text);
}

// The input uses CRLF; for an LF document "a\r\nb" becomes "a\nb".
void EditorView::setGeneratedText(const QString& crlfText) {
    QString converted = crlfText;
    if (lineBreak_ != text::LineBreak::CrLf)
        converted.replace(QStringLiteral("\r\n"), text::lineBreakText(lineBreak_));
    memo_->setText(converted);
}

// Long content turns wrapping off, and wrapSuppressed_ keeps setWrap from turning it back on for
// this document.
QString EditorView::adopt(const text::LoadedText& loaded) {
    takeLineBreak(loaded.lineBreak);
    QString content = text::joinLines(loaded.lines, lineBreak_);
    wrapSuppressed_ = content.size() > kWrapLimitBytes;
    if (wrapSuppressed_)
        memo_->setWrapMode(QsciScintilla::WrapNone);
    return content;
}

std::expected<void, QString> EditorView::loadFile(const QString& path) {
    auto loaded = text::loadTextFile(path);
    if (!loaded)
        return std::unexpected(loaded.error());
    // Set as plain text, then marked unmodified, so the freshly loaded document does not count as
    // changed.
    memo_->setText(adopt(*loaded));
    memo_->setModified(false);
    fileName_ = QFileInfo(path).absoluteFilePath();
    noteDiskState(loaded->encoding);
    Q_EMIT titleChanged(this);
    return {};
}

std::expected<void, QString> EditorView::reloadFile() {
    auto loaded = text::loadTextFile(fileName_);
    if (!loaded)
        return std::unexpected(loaded.error());
    // When the file's content equals the editor's, undo history, caret and view are left alone.
    const QByteArray content = adopt(*loaded).toUtf8();
    if (content != memo_->text().toUtf8()) {
        int line = 0;
        int index = 0;
        memo_->getCursorPosition(&line, &index);
        const int firstVisible = memo_->firstVisibleLine();
        const bool readOnly = memo_->isReadOnly();
        // The lock is lifted around the replacement because a read-only control would refuse it,
        // then put back.
        memo_->setReadOnly(false);
        // Undo gives the edits back.
        replaceAllAsOneStep(content);
        memo_->setReadOnly(readOnly);
        memo_->setCursorPosition(line, index);
        memo_->setFirstVisibleLine(firstVisible);
    }
    // After a reload the document matches the disk, so it counts as unmodified even though Undo
    // can bring the old text back.
    memo_->setModified(false);
    noteDiskState(loaded->encoding);
    Q_EMIT titleChanged(this);
    return {};
}

bool EditorView::saveFile(const QString& path, Prompts& prompts) {
    const QFileInfo info(path);
    // A read-only file is overwritten only after a Yes, and then gets owner write permission
    // first; a writable file other than the tab's own needs a Yes too; saving over the tab's own
    // file asks nothing.
    if (info.exists()) {
        const bool readOnly = !(info.permissions() & QFileDevice::WriteOwner);
        if (readOnly) {
            if (prompts.message(QStringLiteral("Confirm overwrite"),
                                QStringLiteral("Do you want to overwrite read only file ") +
                                    info.fileName() + QStringLiteral("?"),
                                PromptIcon::Warning, Yes | No) != Yes)
                return false;
            QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner);
        } else if (path != fileName_ &&
                   prompts.message(QStringLiteral("Confirm overwrite"),
                                   QStringLiteral("Do you want to overwrite ") + info.fileName() +
                                       QStringLiteral("?"),
                                   PromptIcon::Warning, Yes | No) != Yes) {
            return false;
        }
    }
    // The control's bytes are the UTF-8 text the file gets: written as they lie on both sides
    // of the control's gap, without a conversion, a copy or a move.
    const std::array<QByteArrayView, 2> pieces = utf8Pieces();
    if (const auto written = text::writeFileAtomic(path, pieces); !written) {
        prompts.error(QStringLiteral("Save file"), written.error());
        return false;
    }
    fileName_ = path;
    memo_->setModified(false);
    // The encoding becomes UTF-8 because the control's bytes are written unconverted.
    noteDiskState(text::TextEncoding::Utf8);
    Q_EMIT titleChanged(this);
    return true;
}

// LineBreak::None keeps the current line break; the control's end-of-line mode is set again either
// way.
void EditorView::takeLineBreak(text::LineBreak lineBreak) {
    if (lineBreak != text::LineBreak::None)
        lineBreak_ = lineBreak;
    memo_->setEolMode(lineBreak_ == text::LineBreak::CrLf ? QsciScintilla::EolWindows
                      : lineBreak_ == text::LineBreak::Cr ? QsciScintilla::EolMac
                                                          : QsciScintilla::EolUnix);
}

// Unlike setText, this keeps the undo history and makes the whole replacement one undo step.
void EditorView::replaceAllAsOneStep(const QByteArray& utf8) {
    memo_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    memo_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                         memo_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    memo_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                         static_cast<unsigned long>(utf8.size()), utf8.constData());
    memo_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

// The stamp is taken from the file on disk now, so later comparisons can tell whether the file
// changed after this point.
void EditorView::noteDiskState(text::TextEncoding encoding) {
    encoding_ = encoding;
    diskStamp_ = recovery::diskStampOf(fileName_);
    Q_EMIT diskSynced(this);
}

// The stamp kept is `base`, the disk state the recovered text was built on, not the file's current
// stamp, and the modified flag is not cleared.
void EditorView::recoverText(const QByteArray& utf8, text::LineBreak lineBreak,
                             text::TextEncoding encoding, const recovery::DiskStamp& base) {
    takeLineBreak(lineBreak);
    if (utf8.size() > kWrapLimitBytes) {
        wrapSuppressed_ = true;
        memo_->setWrapMode(QsciScintilla::WrapNone);
    }
    // Replaced, not set: Undo goes back to what the tab held (the file as it is on disk now),
    // and the document counts as modified.
    replaceAllAsOneStep(utf8);
    encoding_ = encoding;
    diskStamp_ = base;
    Q_EMIT titleChanged(this);
}

void EditorView::configure(const settings::EditorSettings& settings, bool readOnly) {
    settings_ = settings;
    // Kept apart from the control's zoom, since setZoomPercent and setLexerKind both start from
    // the configured size.
    baseFontSize_ = settings.fontSize;
    const QFont font = editorFont(settings.fontName, settings.fontSize);
    memo_->setFont(font);
    // While a lexer is attached, its styles draw the text, so the lexer needs the font as well.
    if (QsciLexer* lexer = memo_->lexer())
        lexer->setFont(font);
    memo_->setMarginsFont(font);
    if (settings.showLineNumbers) {
        memo_->setMarginType(0, settings.numberEveryLine ? QsciScintilla::NumberMargin
                                                         : QsciScintilla::TextMargin);
        // A width of 1 gets the margin shown; fitLineNumberBand then widens it to fit.
        memo_->setMarginWidth(0, 1);
        display::fitLineNumberBand(memo_);
        memo_->setMarginWidth(1, 2);
    } else {
        memo_->setMarginWidth(0, 0);
        memo_->setMarginWidth(1, 0);
    }
    // Labels every fifth line: line index 4 shows "5", index 9 shows "10". labelsEveryFifthLine_
    // makes sure the relabelling is connected to linesChanged only once across repeated calls to
    // configure.
    if (settings.showLineNumbers && !settings.numberEveryLine) {
        auto label = [this] {
            memo_->clearMarginText();
            for (int line = 4; line < memo_->lines(); line += 5)
                memo_->setMarginText(line, QString::number(line + 1), 0);
        };
        if (!labelsEveryFifthLine_)
            connect(memo_, &QsciScintilla::linesChanged, this, label);
        labelsEveryFifthLine_ = true;
        label();
    }
    memo_->setEdgeMode(settings.showRightMargin ? QsciScintilla::EdgeLine
                                                : QsciScintilla::EdgeNone);
    memo_->setEdgeColumn(settings.rightMarginColumn);
    memo_->setTabWidth(settings.tabSize);
    memo_->setIndentationWidth(settings.indentSize);
    memo_->setIndentationsUseTabs(false);
    memo_->setCaretLineVisible(settings.highlightLine);
    // alwaysReadOnly_ wins over the `readOnly` argument.
    memo_->setReadOnly(readOnly || alwaysReadOnly_);
    // Last, so applyWrapMargin sees the new right margin column in settings_.
    setWrap(settings.wordWrap, settings.wrapToWindow);
}

// Turning this off leaves the current read-only state until configure runs again.
void EditorView::setAlwaysReadOnly(bool alwaysReadOnly) {
    alwaysReadOnly_ = alwaysReadOnly;
    if (alwaysReadOnly)
        memo_->setReadOnly(true);
}

void EditorView::setLexerKind(workspace::LexerKind kind, bool dark) {
    lexerKind_ = kind;
    // The old lexer is deleted only after the new one has been attached, so the control never
    // keeps a pointer to a deleted lexer.
    QsciLexer* old = memo_->lexer();
    QsciLexer* lexer = createLexer(kind, dark, memo_);
    // The configured font: the control's own font() is the widget's, which setFont leaves alone
    // while a lexer is attached.
    if (lexer != nullptr)
        lexer->setFont(editorFont(settings_.fontName, baseFontSize_));
    memo_->setLexer(lexer);
    delete old;
    // The application's palette is the theme's at once; the widget's own follows it later.
    const QPalette colours = QApplication::palette();
    const QColor paper = dark ? QColor(0x1E, 0x1E, 0x1E) : colours.color(QPalette::Base);
    display::setPaperBehindText(memo_, lexer, paper);
    display::styleFoldPlaceholder(memo_, lexer);
    memo_->setColor(dark ? QColor(0xDC, 0xDC, 0xDC) : colours.color(QPalette::Text));
    memo_->setMarginsBackgroundColor(dark ? QColor(0x2D, 0x2D, 0x2D)
                                          : colours.color(QPalette::Button));
    memo_->setMarginsForegroundColor(dark ? Qt::white : Qt::black);
    memo_->setCaretForegroundColor(dark ? Qt::white : Qt::black);
    QColor currentLine = dark ? QColor(0x33, 0x33, 0x40) : QColor(0xE8, 0xF2, 0xFE);
    // An Espanso lexer's own role colours, when valid, override the default current-line and
    // matched-brace backgrounds.
    if (const auto* espanso = qobject_cast<const EspansoLexer*>(lexer)) {
        if (const QColor line = espanso->roleBackground(lexing::StyleRole::CurrentLine);
            line.isValid())
            currentLine = line;
        if (const QColor brackets = espanso->roleBackground(lexing::StyleRole::BracketsBackground);
            brackets.isValid())
            memo_->setMatchedBraceBackgroundColor(brackets);
    }
    memo_->setCaretLineBackgroundColor(currentLine);
    memo_->setFoldMarginColors(dark ? QColor(0x2D, 0x2D, 0x2D) : colours.color(QPalette::Button),
                               dark ? QColor(0x2D, 0x2D, 0x2D) : colours.color(QPalette::Button));
    syncEdit_->setDark(dark);
    links_->setDark(dark);
    // The new lexer's font sets the width of the line numbers and of the margin column.
    display::fitLineNumberBand(memo_);
    applyWrapMargin();
}

void EditorView::changeLexerKind(workspace::LexerKind kind, bool dark) {
    if (kind == lexerKind_)
        return;
    // Swapping the lexer can move the view, so the first visible line is kept and restored.
    const int firstVisible = memo_->firstVisibleLine();
    setLexerKind(kind, dark);
    memo_->setFirstVisibleLine(firstVisible);
}

void EditorView::setZoomPercent(int percent) {
    // zoomTo takes points added to the font size. Example: base 10 at 150% gives +5; at 75% it
    // gives lround(-2.5) = -3.
    memo_->zoomTo(static_cast<int>(std::lround(baseFontSize_ * (percent - 100) / 100.0)));
    display::fitLineNumberBand(memo_);
    applyWrapMargin();
}

void EditorView::setWrap(bool wrap, bool atWindowEdge) {
    // wrapSuppressed_ overrides the setting; wrap_ records what is actually in effect.
    wrap_ = wrap && !wrapSuppressed_;
    wrapAtWindow_ = atWindowEdge;
    memo_->setWrapMode(wrap_ ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    applyWrapMargin();
}

void EditorView::applyWrapMargin() {
    // Column 0 gives the text the whole width when wrapping is off or wraps at the window edge.
    display::setWrapColumn(memo_, wrap_ && !wrapAtWindow_ ? settings_.rightMarginColumn : 0);
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A resized frame changes how much width the wrap column needs to leave free.
    applyWrapMargin();
}

void EditorView::foldAll(bool fold) {
    display::foldAll(memo_, fold);
}

std::pair<int, int> EditorView::caretPosition() const {
    int line = 0;
    int index = 0;
    memo_->getCursorPosition(&line, &index);
    // The control counts from 0; the status shown is 1-based.
    return {line + 1, index + 1};
}

bool EditorView::overwriteMode() const {
    return memo_->overwriteMode();
}

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::FocusIn)
        Q_EMIT focused(this);
    if (watched == memo_->viewport() && event->type() == QEvent::Resize)
        applyWrapMargin();
    if (watched == memo_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu opened from the keyboard has no click position, so it always gets the text menu.
        if (menu->reason() != QContextMenuEvent::Keyboard && menu->pos().x() < gutterWidth()) {
            Q_EMIT gutterMenuRequested(menu->globalPos());
            return true;
        }
        // The editor's own menu (undo, cut, copy...) with what the features add below it.
        QMenu* textMenu = memo_->createStandardContextMenu();
        textMenu->setObjectName(QStringLiteral("PopEdit"));
        textMenu->setAttribute(Qt::WA_DeleteOnClose);
        Q_EMIT textMenuRequested(this, textMenu);
        textMenu->popup(menu->globalPos());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void EditorView::showTokenHint(int position, int x, int y) {
    // Ignored when hints are turned off or the dwell position is negative, as it is away from the
    // text.
    if (!settings_.showHints || position < 0)
        return;
    int line = 0;
    int index = 0;
    memo_->lineIndexFromPosition(position, &line, &index);
    const QString hint = workspace::hintAt(memo_->text(line), index);
    if (!hint.isEmpty())
        QToolTip::showText(memo_->viewport()->mapToGlobal(QPoint(x, y)), hint, memo_);
}

} // namespace mw::gui

namespace mw::gui {

// `from` and `length` are string indexes, clamped to the text first. Example: text of 10, from 12
// and length 5 become 10 and 0.
void EditorView::highlightRange(qsizetype from, qsizetype length) {
    const QString content = text();
    from = std::clamp<qsizetype>(from, 0, content.size());
    length = std::clamp<qsizetype>(length, 0, content.size() - from);
    const auto start = static_cast<long>(workspace::utf8OffsetOf(content, from));
    const auto end = static_cast<long>(workspace::utf8OffsetOf(content, from + length));
    // Anchor at the end and caret at the start, so the caret sits at the start of the range.
    memo_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(end), start);
    const long line = memo_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                           static_cast<unsigned long>(start));
    const long visible = memo_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    memo_->setFirstVisibleLine(static_cast<int>(std::max(0L, line - visible / 2)));
}

} // namespace mw::gui
