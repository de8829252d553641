/*
 * Claims the swap copies that no running instance owns, shows them in RecoveryDialog, and acts on
 * the choice. Recover puts each readable copy into a tab that the keeper then adopts, and Discard
 * deletes all the copies. After any choice on a non-empty claim, the claim is released.
 */
#include "gui/recovery/RecoveryOffer.h"

#include "core/recovery/SwapFolder.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/recovery/RecoveryDialog.h"
#include "gui/recovery/SwapKeeper.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

namespace mw::gui {

namespace {

int recoverAll(const std::vector<recovery::SwapEntry>& entries, Workbench& workbench,
               SwapKeeper& keeper) {
    int recovered = 0;
    DocumentTabs& documents = workbench.documents();
    for (const recovery::SwapEntry& entry : entries) {
        if (!entry.readable())
            continue;
        const recovery::SwapRecord& record = *entry.record;
        // An untitled copy goes into a new document, and a named one into the tab for its file
        // name.
        EditorView* document = record.isUntitled() ? documents.newDocument()
                                                   : documents.tabForRecoveredFile(record.fileName);
        if (document == nullptr)
            continue; // no tab could be made: the copy stays for the next start
        document->recoverText(record.text, record.lineBreak, record.encoding, record.base);
        // The keeper takes over the copy at swapPath for this document, and only then is the
        // document counted.
        keeper.adopt(document, entry.swapPath);
        ++recovered;
    }
    return recovered;
}

} // namespace

int offerRecovery(Workbench& workbench, SwapKeeper& keeper, QWidget* parent) {
    recovery::OrphanedSwaps orphans = recovery::OrphanedSwaps::claim(keeper.folder());
    // With nothing claimed, no dialog appears and 0 is returned.
    if (orphans.empty())
        return 0;
    RecoveryDialog dialog(orphans.entries(), workbench.prompts(), parent);
    dialog.exec();
    int recovered = 0;
    switch (dialog.choice()) {
    case RecoveryDialog::Choice::Recover:
        recovered = recoverAll(orphans.entries(), workbench, keeper);
        break;
    case RecoveryDialog::Choice::Discard:
        // A failed discard shows its error text, and the count stays 0.
        if (const auto discarded = orphans.discardAll(); !discarded)
            workbench.prompts().error(QStringLiteral("Discard unsaved changes"), discarded.error());
        break;
    case RecoveryDialog::Choice::Later:
        break;
    }
    orphans.release();
    return recovered;
}

} // namespace mw::gui
