#pragma once

#include <QString>

namespace mw::platform {

// The id of the first running process, in ascending id order, whose executable matches `name`
// ignoring letter case: its full path equals `name`, or its file name or its command name equals
// `name`. 0 when none matches. Processes of other users whose executable cannot be read are
// matched by command name only (which the kernel cuts to 15 characters).
quint32 FindProcessByName(const QString& name);

// The full path of the process's executable, empty when it cannot be read (the process is gone
// or belongs to another user). A deleted executable still gives its former path.
QString GetProcessImagePath(quint32 pid);

// FindProcessByName over a process table laid out like /proc under `procRoot`.
quint32 findProcessByNameUnder(const QString& procRoot, const QString& name);

} // namespace mw::platform
