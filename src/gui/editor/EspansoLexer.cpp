/*
 * Adapts a core lexer to QScintilla's custom-lexer interface. Colours, papers, fonts and
 * end-of-line fills come from the lexer's style table in info(), and any style index outside that
 * table falls back to the table's plain text colour and paper. styleText widens Scintilla's
 * request to whole lines and resumes from the state stored on the line before. It then runs the
 * core lexer over the text in line-aligned slices, writing back each byte's style and each line's
 * end state and fold level. Those stored line states are what lets the next call resume
 * mid-document.
 */
#include "gui/editor/EspansoLexer.h"

#include "core/lexing/Utf8Styling.h"

#include <QApplication>
#include <QPalette>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstring>

namespace mw::gui {

namespace {
// Unpacks a packed 0xRRGGBB integer: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor fromRgb(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
} // namespace

EspansoLexer::EspansoLexer(const lexing::Lexer& lexer, QObject* parent)
    : QsciLexerCustom(parent), lexer_(lexer), language_(lexer.info().name.toUtf8()) {
    setDefaultPaper(fromRgb(info().paper));
    setDefaultColor(fromRgb(info().text));
    // Pushes every table style's default colour, paper and end-of-line fill into the lexer's own
    // per-style settings, so each style index starts out with the table's look.
    for (int style = 0; style < static_cast<int>(info().styles.size()); ++style) {
        setColor(defaultColor(style), style);
        setPaper(defaultPaper(style), style);
        setEolFill(defaultEolFill(style), style);
    }
}

const char* EspansoLexer::language() const {
    return language_.constData();
}

QString EspansoLexer::description(int style) const {
    if (style < 0 || style >= static_cast<int>(info().styles.size()))
        return {};
    return info().styles[static_cast<std::size_t>(style)].name;
}

// Two sentinel values are not colours. kPaperColour means the lexer's paper, and kWindowTextColour
// follows the application palette's window text. Any other value is read as 0xRRGGBB.
QColor EspansoLexer::resolve(int colour) const {
    if (colour == lexing::kPaperColour)
        return fromRgb(info().paper);
    if (colour == lexing::kWindowTextColour)
        return QApplication::palette().color(QPalette::WindowText);
    return fromRgb(colour);
}

QColor EspansoLexer::defaultColor(int style) const {
    if (style < 0 || style >= static_cast<int>(info().styles.size()))
        return fromRgb(info().text);
    return resolve(info().styles[static_cast<std::size_t>(style)].foreground);
}

QColor EspansoLexer::defaultPaper(int style) const {
    if (style < 0 || style >= static_cast<int>(info().styles.size()))
        return fromRgb(info().paper);
    const auto& def = info().styles[static_cast<std::size_t>(style)];
    // Editor-role styles colour the editor itself, not the text they would be applied to.
    if (def.role != lexing::StyleRole::Token)
        return fromRgb(info().paper);
    return resolve(def.background);
}

bool EspansoLexer::defaultEolFill(int style) const {
    return style >= 0 && style < static_cast<int>(info().styles.size()) &&
           info().styles[static_cast<std::size_t>(style)].eolFill;
}

// The base font is the table's family and point size. Flags and size offset are then applied only
// for styles inside the table. For example, 11 points with a sizeDelta of 2 gives 13.
QFont EspansoLexer::defaultFont(int style) const {
    QFont font(info().fontFamily, info().fontPoints);
    if (style >= 0 && style < static_cast<int>(info().styles.size())) {
        const auto& def = info().styles[static_cast<std::size_t>(style)];
        font.setBold(def.bold);
        font.setItalic(def.italic);
        font.setUnderline(def.underline);
        font.setStrikeOut(def.strikeOut);
        font.setPointSize(font.pointSize() + def.sizeDelta);
    }
    return font;
}

// A style of 0 or more sets just that style. A negative style (the default -1) restyles the whole
// table, keeping each style's flags and size offset, and then sets STYLE_DEFAULT to the unchanged
// font.
void EspansoLexer::setFont(const QFont& font, int style) {
    if (style >= 0) {
        QsciLexerCustom::setFont(font, style);
        return;
    }
    for (int s = 0; s < static_cast<int>(info().styles.size()); ++s) {
        const auto& def = info().styles[static_cast<std::size_t>(s)];
        QFont styled = font;
        styled.setBold(def.bold);
        styled.setItalic(def.italic);
        styled.setUnderline(def.underline);
        styled.setStrikeOut(def.strikeOut);
        // The offset size is clamped to at least 1 point: a 3-point font with a sizeDelta of -4
        // becomes 1 point, not -1.
        styled.setPointSize(std::max(1, font.pointSize() + def.sizeDelta));
        QsciLexerCustom::setFont(styled, s);
    }
    QsciLexerCustom::setFont(font, QsciScintillaBase::STYLE_DEFAULT);
}

bool EspansoLexer::hasOwnBackground(int style) const {
    if (style < 0 || style >= static_cast<int>(info().styles.size()))
        return false;
    const auto& def = info().styles[static_cast<std::size_t>(style)];
    // Only token styles can have their own background, and only when it is not the paper sentinel.
    return def.role == lexing::StyleRole::Token && def.background != lexing::kPaperColour;
}

QColor EspansoLexer::roleBackground(lexing::StyleRole role) const {
    // roleStyle gives a negative index when no style has that role, and the result is then a
    // default, invalid QColor.
    const int style = info().roleStyle(role);
    if (style < 0)
        return {};
    return resolve(info().styles[static_cast<std::size_t>(style)].background);
}

void EspansoLexer::styleText(int start, int end) {
    QsciScintilla* sci = editor();
    if (sci == nullptr || end <= start)
        return;
    using Base = QsciScintillaBase;
    const long firstLine = sci->SendScintilla(Base::SCI_LINEFROMPOSITION, start);
    const long lastLine = sci->SendScintilla(Base::SCI_LINEFROMPOSITION, end > 0 ? end - 1 : 0);
    const long from = sci->SendScintilla(Base::SCI_POSITIONFROMLINE, firstLine);
    const long length = sci->SendScintilla(Base::SCI_GETLENGTH);
    const long lineCount = sci->SendScintilla(Base::SCI_GETLINECOUNT);
    const long to = lastLine + 1 < lineCount
                        ? sci->SendScintilla(Base::SCI_POSITIONFROMLINE, lastLine + 1)
                        : length;
    if (to <= from)
        return;
    // The range is read in place from the control's buffer. Styling changes no text, so the
    // pointer stays valid through the loop.
    const char* bytes = reinterpret_cast<const char*>(
        sci->SendScintilla(Base::SCI_GETRANGEPOINTER, from, to - from));
    lexing::LineStart resume{firstLine > 0 ? static_cast<lexing::LineState>(sci->SendScintilla(
                                                 Base::SCI_GETLINESTATE, firstLine - 1))
                                           : 0U,
                             firstLine == 0};
    startStyling(static_cast<int>(from));
    // A whole document is styled a slice of lines at a time, so the lexer's buffers stay small
    // and warm in the cache instead of costing fresh pages on every pass.
    constexpr long kSlice = 64 * 1024;
    long line = firstLine;
    for (long pos = from; pos < to;) {
        // Each slice is at most 64 KiB and is then stretched to just past the next '\n', so it
        // always ends at a line end. If the 64 KiB cut falls at byte 65536 and the next newline is
        // at 65600, the slice ends at 65601. With no newline left, it runs to `to`.
        long sliceEnd = std::min(to, pos + kSlice);
        if (sliceEnd < to) {
            const void* lineBreak = std::memchr(bytes + (sliceEnd - from), '\n',
                                                static_cast<std::size_t>(to - sliceEnd));
            sliceEnd =
                lineBreak != nullptr
                    ? static_cast<long>(static_cast<const char*>(lineBreak) - bytes) + from + 1
                    : to;
        }
        // The end-of-document flag is passed only when this slice reaches the document's last
        // byte, not merely the end of the requested range.
        lexing::styleUtf8Into(
            lexer_, QByteArrayView(bytes + (pos - from), static_cast<qsizetype>(sliceEnd - pos)),
            resume, sliceEnd == length, scratch_);
        const QByteArrayView styles = scratch_.styles();
        // SCI_SETSTYLINGEX continues from where startStyling or the previous call left off. Each
        // slice's styles therefore land right after the last slice's.
        sci->SendScintilla(Base::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()),
                           styles.data());
        for (const lexing::LineInfo& info : scratch_.lines()) {
            // This guards against the lexer reporting more lines than the control holds, so no
            // line state is written past the last line.
            if (line >= lineCount)
                break;
            sci->SendScintilla(Base::SCI_SETLINESTATE, static_cast<unsigned long>(line),
                               static_cast<long>(info.endState));
            sci->SendScintilla(Base::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line),
                               static_cast<long>(info.foldLevel));
            ++line;
        }
        if (!scratch_.lines().empty())
            resume = {scratch_.lines().back().endState, false};
        pos = sliceEnd;
    }
}

} // namespace mw::gui
