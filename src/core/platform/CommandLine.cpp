/*
 * Turns the program's own arguments, program name left out, into StartArguments: a read-only flag,
 * and either a file to open or a text to find in files.
 */
#include "core/platform/CommandLine.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace mw::platform {

namespace {

// Exactly four characters, so "-FEM" and "/fem" match but "--fem" or "-femx" do not.
bool isFemSwitch(const QString& argument) {
    return argument.size() == 4 && (argument[0] == u'/' || argument[0] == u'-') &&
           argument.sliced(1).compare(u"fem"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

StartArguments parseStartArguments(const QStringList& arguments) {
    StartArguments start;
    // Read-only is set from index 1 even when the find switch is given.
    start.readOnly =
        arguments.size() >= 2 && arguments[1].compare(u"r"_s, Qt::CaseInsensitive) == 0;
    if (std::ranges::any_of(arguments, isFemSwitch))
        start.findText = arguments.value(1);
    else
        start.fileToOpen = arguments.value(0);
    return start;
}

} // namespace mw::platform
