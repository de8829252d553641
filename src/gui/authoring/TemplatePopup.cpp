/*
 * Shows the match templates as a frameless popup list at the caret of a QScintilla editor and
 * inserts the chosen one. run() first tries the word just before the caret as a template's popup
 * name and inserts that template at once; only when no name matches does the list open, placed by
 * placeAtCaret(). While the list is open, printable keys feed search_, which moves to the matching
 * row, and Return, Enter or an activated item go through insertCurrent(). The popup watches one
 * editor's viewport at a time, and every hide clears the typed search.
 */
#include "gui/authoring/TemplatePopup.h"

#include "gui/authoring/EditorTemplates.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScreen>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

// Each item keeps its template kind as an int under this role, so insertCurrent() casts it back
// instead of parsing the shown text.
constexpr int kKindRole = Qt::UserRole;
// Floor for the popup height in pixels, used when the rows alone would make a shorter list.
constexpr int kMinimumHeight = 160;

} // namespace

TemplatePopup::TemplatePopup(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("TemplatePopup"));
    setAccessibleName(QStringLiteral("Match templates"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // A fixed-width font keeps the names and descriptions in two straight columns.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Sorted by name: the table's order.
    for (const authoring::TemplateInfo& info : authoring::templateInfos()) {
        // The shown text joins name and caption with two spaces, while rows_ keeps them apart for
        // popupSearchRow(); list rows and rows_ share one index because both are filled in this
        // loop.
        auto* item =
            new QListWidgetItem(QString(info.popupName) + QStringLiteral("  ") + info.caption);
        item->setData(kKindRole, static_cast<int>(info.kind));
        addItem(item);
        rows_.push_back({QString(info.popupName), info.caption});
    }
    connect(this, &QListWidget::itemActivated, this, &TemplatePopup::insertCurrent);
    // clock_ runs from construction and timestamps each typed character handed to search_.
    clock_.start();
    setDark(false);
}

void TemplatePopup::setDark(bool dark) {
    setStyleSheet(dark ? QStringLiteral("QListWidget#TemplatePopup { background: #808080; "
                                        "color: white; }")
                       : QStringLiteral("QListWidget#TemplatePopup { background: #FFFFE0; "
                                        "color: black; }"));
}

void TemplatePopup::run(QsciScintilla* editor) {
    if (editor == nullptr)
        return;
    // The filter is moved only when the editor changes, so one editor never gets it twice and the
    // previous one stops reporting to the popup.
    if (editor_ != editor) {
        if (editor_)
            editor_->viewport()->removeEventFilter(this);
        editor_ = editor;
        // Opening the editor's context menu closes the list.
        editor_->viewport()->installEventFilter(this);
    }
    // Each run starts with an empty search, whatever was typed in the previous list.
    search_.reset();
    const QString word = selectWordBeforeCaret(*editor);
    if (const auto kind = authoring::templateKindOfPopupName(word)) {
        insertPopupTemplate(*editor, *kind);
        return;
    }
    setCurrentRow(0);
    placeAtCaret();
    show();
    raise();
    activateWindow();
    setFocus();
}

void TemplatePopup::placeAtCaret() {
    const long caret = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int x = static_cast<int>(
        editor_->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret));
    const int y = static_cast<int>(
        editor_->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret));
    const int lineHeight =
        static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL, 0L));
    // Width fits the widest entry, both frame sides and 24 px of slack.
    const int width = sizeHintForColumn(0) + 2 * frameWidth() + 24;
    // Example: ten 14 px rows with a 1 px frame give 142, so the 160 px floor is used.
    const int height = std::max(kMinimumHeight, sizeHintForRow(0) * count() + 2 * frameWidth());
    QPoint at = editor_->viewport()->mapToGlobal(QPoint(x, y + lineHeight));
    // Keep the list on the screen: above the line when there is no room below.
    if (const QScreen* screen = editor_->screen()) {
        const QRect area = screen->availableGeometry();
        // Example: the list would start at global y 920 after a 20 px line; with a 200 px list and
        // the area ending at 1079, 920 + 200 overflows, so it moves to 920 - 20 - 200 = 700 and
        // ends at the top of the caret's line.
        if (at.y() + height > area.bottom())
            at.setY(at.y() - lineHeight - height);
        // The inner max keeps the clamp range valid when the screen is narrower than the list; the
        // list then sits at the left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width)));
    }
    setGeometry(QRect(at, QSize(width, height)));
}

void TemplatePopup::insertCurrent() {
    QListWidgetItem* item = currentItem();
    QPointer<QsciScintilla> editor = editor_;
    hide();
    // The list is already hidden here; nothing is inserted when no row is current or the editor
    // has been destroyed, which the QPointer reports as null.
    if (item == nullptr || !editor)
        return;
    insertPopupTemplate(*editor,
                        static_cast<authoring::TemplateKind>(item->data(kKindRole).toInt()));
    editor->setFocus();
}

void TemplatePopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertCurrent();
        return;
    case Qt::Key_Escape:
        search_.reset();
        hide();
        if (editor_)
            editor_->setFocus();
        return;
    case Qt::Key_Backspace:
        // Backspace does not shorten the search; it clears it.
        search_.reset();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Only one printable character without Ctrl or Alt extends the search; arrows and other keys
    // fall through to the list's own navigation.
    if (typed.size() == 1 && typed[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString& search = search_.type(typed[0], clock_.elapsed());
        // With no matching row the current row stays where it was.
        if (const auto row = authoring::popupSearchRow(rows_, search))
            setCurrentRow(static_cast<int>(*row));
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TemplatePopup::hideEvent(QHideEvent* event) {
    search_.reset();
    QListWidget::hideEvent(event);
}

bool TemplatePopup::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on, so the editor's context menu opens as usual after the list is
    // hidden.
    if (event->type() == QEvent::ContextMenu && isVisible())
        hide();
    return QListWidget::eventFilter(watched, event);
}

} // namespace mw::gui
