#pragma once

#include "cli/CommandRegistry.h"

#include <QString>

namespace mw::cli {

// The text `matchwright-cli --help` prints: every command with its synopsis, what it does and
// one example; the manual page is made from it too.
QString mainHelpText();
// The text `matchwright-cli COMMAND --help` prints.
QString commandHelpText(const CliCommand& command);

} // namespace mw::cli
