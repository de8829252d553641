#pragma once

#include "core/platform/Process.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace mw::gui {

// Runs an outside program within `limits` on a worker thread while the window stays responsive:
// a busy cursor at once and, when the run takes a moment, a modal box (`EspansoRun`) whose
// Cancel stops the program. `what` names the run in that box.
platform::BoundedRun runWhileBusy(QWidget* parent, const QString& program,
                                  const QStringList& arguments, platform::RunLimits limits,
                                  const QString& what);

} // namespace mw::gui
