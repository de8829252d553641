#pragma once

#include <functional>

class QPlainTextEdit;

namespace mw::gui {

// Calls `activated` with the line (from 0) of `box` the user double-clicks, so report lines can
// take the user where they point.
void onLineDoubleClicked(QPlainTextEdit* box, std::function<void(int line)> activated);

} // namespace mw::gui
