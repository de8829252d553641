#pragma once

class QWidget;

namespace mw::gui {

class SwapKeeper;
class Workbench;

// At start: when swap copies are left that no running instance owns (the program that wrote
// them ended without a clean exit), asks "Recover unsaved changes". Recover opens each readable
// copy in a tab, modified, and this session takes the copy over; Discard deletes them all. A
// copy that cannot be read is kept unless discarded. Returns how many documents were recovered.
int offerRecovery(Workbench& workbench, SwapKeeper& keeper, QWidget* parent);

} // namespace mw::gui
