/*
 * Connects the YAML completion logic to each QScintilla editor. complete() gathers the caret's
 * line and column, access to every line and the document's global variables, asks completionAt()
 * for an offer and shows it in Scintilla's autocompletion list. Each editor is set up once, when
 * its tab first becomes active, and marked with a dynamic property so the setup is not repeated.
 * offered_ holds the items of the list on screen; the selection handler matches the chosen entry
 * back to an item and inserts its text itself, and each path that ends the list clears offered_.
 */
#include "gui/editor/CompletionController.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/LiveValidation.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Workbench.h"

#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

using Sci = QsciScintillaBase;

// Entries are joined with a newline instead of Scintilla's default space, since each entry
// contains spaces.
constexpr char kSeparator = '\n';

// A list entry: the text, then its hint.
QString entryOf(const authoring::CompletionItem& item) {
    // The selection handler rebuilds entries with this same function and compares whole strings,
    // so both sides must keep this one format.
    return item.text + QStringLiteral("  \u2014 ") + item.hint;
}

// editor->text(line) includes the line ending; CR and LF are both stripped so column arithmetic
// sees only the visible text.
QString lineText(QsciScintilla* editor, int line) {
    QString text = editor->text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

CompletionController::CompletionController(Workbench& workbench, LiveValidation& live,
                                           QObject* parent)
    : QObject(parent), workbench_(workbench), live_(live) {
    // Runs on every tab change; a null document is skipped, as is any editor already marked.
    connect(&workbench_.documents(), &DocumentTabs::activeChanged, this,
            [this](EditorView* document) {
                if (document != nullptr && !document->property("mwCompletion").toBool())
                    attach(document);
            });
}

// Ctrl+Space asks with requested set to true; the last lambda keeps the command enabled only while
// a document is active.
void CompletionController::registerCommands() {
    workbench_.commands().add({QStringLiteral("ecComplete"), QStringLiteral("Co&mplete"),
                               [this] { complete(true); }, QKeySequence(Qt::CTRL | Qt::Key_Space),
                               QStringLiteral("Offer the Espanso keys, types or variables that "
                                              "fit at the caret"),
                               [this] {
                                   return workbench_.documents().active() != nullptr;
                               }});
}

void CompletionController::attach(EditorView* document) {
    document->setProperty("mwCompletion", true);
    QsciScintilla* editor = document->editor();
    // Matching ignores case, and custom order keeps the items in the order completionAt() gave
    // them; the list shows at most 10 rows and 90 characters.
    editor->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1UL);
    editor->SendScintilla(Sci::SCI_AUTOCSETORDER, static_cast<unsigned long>(Sci::SC_ORDER_CUSTOM));
    editor->SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, 10UL);
    editor->SendScintilla(Sci::SCI_AUTOCSETMAXWIDTH, 90UL);
    // Typing opens the list unasked, with requested false, and only in the active document;
    // completionAt() may still offer nothing.
    connect(editor, &QsciScintillaBase::SCN_CHARADDED, this, [this, document](int ch) {
        // Only where something may start: a letter of a key, "- ", "type: ", "{{".
        if (document == workbench_.documents().active() &&
            (QChar(ch).isLetter() || ch == ' ' || ch == '{' || ch == '_'))
            complete(false);
    });
    // Entries carry their hints; the chosen entry's text alone goes in, with what follows it.
    connect(editor, qOverload<const char*, int, int, int>(&QsciScintillaBase::SCN_AUTOCSELECTION),
            this, [this, editor](const char* selection, int start, int, int) {
                const QString entry = QString::fromUtf8(selection);
                for (const authoring::CompletionItem& item : offered_) {
                    if (entryOf(item) != entry)
                        continue;
                    // Scintilla's own insertion is cancelled, because it would put in the whole
                    // entry including the hint.
                    editor->SendScintilla(Sci::SCI_AUTOCCANCEL);
                    const long caret = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
                    QByteArray text = item.text.toUtf8();
                    // What follows the text, unless the line already goes on with it.
                    const QByteArray suffix = item.suffix.toUtf8();
                    // The end is clamped to the document length so the look-ahead never reads past
                    // the text.
                    const long end = std::min<long>(caret + suffix.size(),
                                                    editor->SendScintilla(Sci::SCI_GETLENGTH));
                    const QByteArray next =
                        editor->bytes(static_cast<int>(caret), static_cast<int>(end));
                    // Example: suffix ": " with ":x" already after the caret; the trimmed suffix
                    // ":" matches, so only the text goes in and the caret lands before the
                    // existing colon.
                    if (!suffix.isEmpty() && !next.startsWith(suffix.trimmed()))
                        text += suffix;
                    // start is the byte position where the typed prefix began, so the replacement
                    // covers that prefix up to the caret.
                    editor->SendScintilla(Sci::SCI_SETTARGETRANGE,
                                          static_cast<unsigned long>(start), caret);
                    editor->SendScintilla(Sci::SCI_REPLACETARGET,
                                          static_cast<unsigned long>(text.size()),
                                          text.constData());
                    // text.size() is the UTF-8 length, which matches Scintilla's byte positions.
                    editor->SendScintilla(Sci::SCI_GOTOPOS,
                                          static_cast<unsigned long>(start + text.size()));
                    break;
                }
                // Cleared whether or not an entry matched, so a stale list never matches a later
                // selection.
                offered_.clear();
            });
    connect(editor, &QsciScintillaBase::SCN_AUTOCCANCELLED, this, [this] { offered_.clear(); });
}

bool CompletionController::complete(bool requested) {
    EditorView* document = workbench_.documents().active();
    // Non-YAML documents get no completion, and a list already open is left as it is.
    if (document == nullptr || document->lexerKind() != workspace::LexerKind::Yaml)
        return false;
    QsciScintilla* editor = document->editor();
    const long position = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const int line = static_cast<int>(
        editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long lineStart =
        editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    authoring::CompletionInput input;
    input.lineAt = [editor](int i) {
        return lineText(editor, i);
    };
    input.lineCount = editor->lines();
    input.line = line;
    // Scintilla positions count UTF-8 bytes while completionAt() works in characters, so the bytes
    // from line start to caret are decoded and counted. Example: "é" takes 2 bytes but counts as
    // 1.
    input.column = static_cast<int>(
        QString::fromUtf8(editor->bytes(static_cast<int>(lineStart), static_cast<int>(position)))
            .size());
    input.globalVariables = live_.globalVariablesOf(document);
    input.requested = requested;
    const std::optional<authoring::CompletionOffer> offer = authoring::completionAt(input);
    if (!offer) {
        // With no offer an open list is closed, so no list stays on screen without matching
        // offered_.
        if (editor->SendScintilla(Sci::SCI_AUTOCACTIVE) != 0)
            editor->SendScintilla(Sci::SCI_AUTOCCANCEL);
        offered_.clear();
        return false;
    }
    offered_ = offer->items;
    QByteArray list;
    for (const authoring::CompletionItem& item : offered_) {
        if (!list.isEmpty())
            list += kSeparator;
        list += entryOf(item).toUtf8();
    }
    const QString before = lineText(editor, line).left(input.column);
    // prefixLength counts characters; it is turned back into bytes because SCI_AUTOCSHOW takes the
    // number of bytes already typed before the caret.
    const auto typed = before.right(offer->prefixLength).toUtf8().size();
    // Set before each show so the list is split on newlines rather than spaces.
    editor->SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, static_cast<unsigned long>(kSeparator));
    editor->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(typed), list.constData());
    return true;
}

} // namespace mw::gui
