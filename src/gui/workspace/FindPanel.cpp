/*
 * Builds the find panel into an existing panel layout and searches the active folder's files for a
 * text, listing each matching file as a row. Enter in the find box or the Find button goes through
 * find(), which may trim outer spaces after asking, and then search(), which refills the list from
 * the workspace search callback. Double-clicking a row opens that file, selects the first
 * occurrence, centres it, and hands the text to the shared find options. fullPaths_ decides both
 * how rows are written and how openResult reads them back.
 */
#include "gui/workspace/FindPanel.h"

#include "core/text/Trim.h"
#include "core/workspace/FindInFiles.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

// The panel must already carry a QVBoxLayout, because the option and button rows are added through
// a cast to that type.
FindPanel::FindPanel(Workbench& workbench, QWidget* panel, QObject* parent)
    : QObject(parent), workbench_(workbench), editFind_(new QLineEdit),
      chkCase_(new QCheckBox(u"Case sensitive"_s)), chkWord_(new QCheckBox(u"Whole word "_s)),
      btnFind_(new QPushButton(u"Find"_s)), lvFind_(new QListWidget) {
    auto* label = new QLabel(u"Find &YML files in active folder containing:"_s);
    label->setBuddy(editFind_);
    editFind_->setObjectName(u"EditFind"_s);
    editFind_->setPlaceholderText(u"Enter text for find"_s);
    // With this filter, eventFilter sees key presses in the find box before the box itself does.
    editFind_->installEventFilter(this);
    chkCase_->setObjectName(u"ChkBoxCase"_s);
    chkWord_->setObjectName(u"ChkBoxWord"_s);
    btnFind_->setObjectName(u"BtnFind"_s);
    btnFind_->setToolTip(u"Find files containing text"_s);
    auto* btnClr = new QPushButton(u"Clear"_s);
    btnClr->setObjectName(u"BtnClr"_s);
    btnClr->setToolTip(u"Clear find results"_s);
    lvFind_->setObjectName(u"LVFind"_s);
    lvFind_->setAccessibleName(u"Find results"_s);
    lvFind_->setToolTip(u"Double-click file to edit"_s);
    lvFind_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QLayout* layout = panel->layout();
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(label);
    layout->addWidget(editFind_);
    // Options and buttons on rows of their own: the panel is only 256 pixels wide.
    auto* options = new QHBoxLayout;
    options->addWidget(chkCase_);
    options->addWidget(chkWord_);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFind_);
    buttons->addWidget(btnClr);
    auto* column = qobject_cast<QVBoxLayout*>(layout);
    column->addLayout(options);
    column->addLayout(buttons);
    // The results share their place with other lists (the Problems panel) as tabs.
    resultTabs_ = new QTabWidget;
    resultTabs_->setObjectName(u"PgCtrlFind"_s);
    resultTabs_->setDocumentMode(true);
    resultTabs_->setMaximumHeight(200);
    resultTabs_->addTab(lvFind_, u"Find results"_s);
    layout->addWidget(resultTabs_);

    connect(btnFind_, &QPushButton::clicked, this, &FindPanel::find);
    connect(btnClr, &QPushButton::clicked, this, &FindPanel::clear);
    connect(lvFind_, &QListWidget::itemDoubleClicked, this, &FindPanel::openResult);
}

// Enter or Return runs find() and is consumed, so the line edit never gets it. Any other key press
// clears the result list and is then passed on, so old rows disappear as soon as the text starts
// to change.
bool FindPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editFind_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            return true;
        }
        lvFind_->clear();
    }
    return QObject::eventFilter(watched, event);
}

void FindPanel::setFindText(const QString& text) {
    editFind_->setText(text);
}

void FindPanel::clear() {
    chkCase_->setChecked(false);
    chkWord_->setChecked(false);
    editFind_->clear();
    lvFind_->clear();
}

// If the user answers anything but Yes, the phrase is trimmed: "  cat " becomes "cat". A phrase
// that is empty, or that is all spaces and gets trimmed, starts no search.
void FindPanel::find() {
    QString phrase = editFind_->text();
    if (workspace::hasOuterSpace(phrase) &&
        workbench_.prompts().message(u"Leading or trailing space detected"_s,
                                     u"Find text includes leading or trailing space\r\n"
                                     u"Do you want to include space in the search?"_s,
                                     PromptIcon::Question, Yes | No) != Yes)
        phrase = text::trimText(phrase);
    if (phrase.isEmpty())
        return;
    search(phrase);
}

void FindPanel::search(const QString& phrase) {
    // Find stays disabled until the folder walk ends, because processEvents below lets clicks
    // through and a second click would start a search inside this one.
    lvFind_->setUpdatesEnabled(false);
    lvFind_->clear();
    lvFind_->setUpdatesEnabled(true);
    btnFind_->setEnabled(false);
    // Uses Consolas 11 when it is installed, else the system fixed-width font. Once the list
    // already uses Consolas, this step is skipped.
    if (lvFind_->font().family() != u"Consolas"_s) {
        QFont font(u"Consolas"_s, 11);
        if (!QFontDatabase::families().contains(u"Consolas"_s))
            font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        lvFind_->setFont(font);
    }
    const QString folder = workbench_.activeFolder();
    const QIcon glyph = lvFind_->style()->standardIcon(QStyle::SP_FileIcon);
    workspace::findInFolder(
        folder, phrase, {chkCase_->isChecked(), chkWord_->isChecked()}, [&](const QString& name) {
            // Each reported name becomes a row, written as a full native path in full-path mode.
            // processEvents lets the row paint before the next file.
            new QListWidgetItem(
                glyph, fullPaths_ ? QDir::toNativeSeparators(QDir(folder).filePath(name)) : name,
                lvFind_);
            QApplication::processEvents();
            return true;
        });
    btnFind_->setEnabled(true);
}

void FindPanel::openResult(QListWidgetItem* row) {
    if (row == nullptr)
        return;
    const QString folder = workbench_.activeFolder();
    // In full-path mode the row text is already a path; otherwise it is a name joined to the
    // current active folder.
    workbench_.documents().openFile(fullPaths_ ? row->text() : QDir(folder).filePath(row->text()));
    EditorView* active = workbench_.documents().active();
    const QString text = editFind_->text();
    if (active == nullptr || text.isEmpty())
        return;
    QsciScintilla* editor = active->editor();
    // Selecting the first occurrence makes "Search Next" (F3) continue from it.
    if (editor->findFirst(text, false, chkCase_->isChecked(), false, false, true, 0, 0)) {
        int line = 0;
        int index = 0;
        editor->getCursorPosition(&line, &index);
        const long visible = editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        editor->setFirstVisibleLine(std::max(0, line - static_cast<int>(visible / 2)));
    }
    Q_EMIT workbench_.documents().triggersBind(active);
    // "Search next" (F3) goes on with the text of the search.
    workbench_.findOptions().text = text;
}

} // namespace mw::gui
