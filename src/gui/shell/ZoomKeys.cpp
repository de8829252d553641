/*
 * Registers the zoom in and out commands, gives them and the default zoom entry their extra keys,
 * and routes the documents' zoom requests through the same step.
 */
#include "gui/shell/ZoomKeys.h"

#include "core/workspace/EditorChoices.h"
#include "core/workspace/TypingKeys.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Workbench.h"

#include <QAction>

namespace mw::gui {

void registerZoomKeys(Workbench& workbench, AppearanceController& appearance) {
    CommandRegistry& commands = workbench.commands();
    // Each step asks for the index one step from the current one; appearance is captured by
    // reference and must outlive the commands.
    const auto step = [&appearance](workspace::ZoomStep direction) {
        appearance.applyZoom(workspace::steppedZoomIndex(appearance.zoomIndex(), direction));
    };
    // The single key given here is replaced just below by the full list of zoom-in keys.
    QAction* in = commands.add({QStringLiteral("ecZoomIn"), QStringLiteral("Zoom &in"),
                                [step] { step(workspace::ZoomStep::In); },
                                QKeySequence(QStringLiteral("Ctrl+="))});
    // "+" is Shift+= on many keyboards and a key of its own on the keypad.
    in->setShortcuts({QKeySequence(QStringLiteral("Ctrl+=")),
                      QKeySequence(QStringLiteral("Ctrl++")),
                      QKeySequence(QStringLiteral("Ctrl+Shift++"))});
    commands.add({QStringLiteral("ecZoomOut"), QStringLiteral("Zoom &out"),
                  [step] { step(workspace::ZoomStep::Out); },
                  QKeySequence(QStringLiteral("Ctrl+-"))});
    const QString normal = QStringLiteral("iZoom%1").arg(workspace::kDefaultZoomIndex);
    // Ctrl+0 goes to the zoom entry for the default index; if that entry is not registered, the
    // key stays unset.
    if (QAction* hundred = commands.action(normal))
        hundred->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    // The registry is the connection's context, so requests stop reaching step once it is
    // destroyed.
    QObject::connect(&workbench.documents(), &DocumentTabs::zoomRequested, &commands, step);
}

} // namespace mw::gui
