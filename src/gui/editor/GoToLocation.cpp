/*
 * Moves the editor to a position in a file. goToLocation picks the document: the active tab for an
 * empty name, else an open tab matched by absolute path, else the file newly opened from disk. It
 * then hands the document to showLine, which places the caret and centres the line.
 * leaveDialogsAndGoTo first closes the error window and any modal dialogs so the editor can take
 * the focus.
 */
#include "gui/editor/GoToLocation.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/ProblemMarkers.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

EditorView* goToLocation(Workbench& workbench, const QString& file, int line, int column) {
    DocumentTabs& documents = workbench.documents();
    EditorView* document = nullptr;
    if (file.isEmpty()) {
        document = documents.active();
    } else {
        // The name is made absolute so that a relative name still matches the open tab holding the
        // same file.
        const QString path = QFileInfo(file).absoluteFilePath();
        // The loop stops at the first matching tab, so any later tab showing the same path is
        // ignored.
        for (int i = 0; i < documents.count() && document == nullptr; ++i)
            if (EditorView* open = documents.frame(i); open && open->isTheFile(path))
                document = open;
        if (document != nullptr) {
            documents.tabWidget()->setCurrentWidget(document);
        } else if (!QFileInfo(path).isFile()) {
            workbench.prompts().error(QStringLiteral("Go to line"),
                                      QStringLiteral("File not found:\r\n") + file);
            return nullptr;
        } else {
            document = documents.openFile(path);
        }
    }
    // The document is null here when the name was empty and no tab is active; then nothing moves
    // and nullptr is returned.
    if (document != nullptr)
        showLine(document, line, column);
    return document;
}

void leaveDialogsAndGoTo(Workbench& workbench, const QString& file, int line, int column) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("TfError") && window->isVisible())
            window->close();
    // Rejects modal dialogs one at a time, topmost first. The break stops the loop when a dialog
    // stays on top after reject, which would otherwise repeat forever.
    while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        modal->reject();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    goToLocation(workbench, file, line, column);
}

void showLine(EditorView* document, int line, int column) {
    using Sci = QsciScintillaBase;
    QsciScintilla* editor = document->editor();
    const long position = ProblemMarkers::positionOf(editor, line, column);
    const long shown =
        editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    // Unfolds any fold hiding the line before the caret goes there.
    editor->SendScintilla(Sci::SCI_ENSUREVISIBLE, static_cast<unsigned long>(shown));
    editor->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(position));
    const long visible = editor->SendScintilla(Sci::SCI_LINESONSCREEN);
    const long first =
        editor->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(shown));
    editor->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE,
                          static_cast<unsigned long>(std::max(0L, first - visible / 2)));
    editor->setFocus();
}

} // namespace mw::gui
