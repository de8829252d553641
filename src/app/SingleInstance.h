#pragma once

#include "ipc/InstanceServer.h"

#include <QString>
#include <memory>

namespace mw::app {

// Outcome of the start-up check that keeps one running instance per user.
struct InstanceClaim {
    // Set for the first instance: it serves open and raise requests while the program runs.
    std::unique_ptr<ipc::InstanceServer> server;
    // Another instance runs; it has been asked to bring its window to the front.
    bool otherInstanceRuns = false;
    // Why neither could be established.
    QString error;
};

// The second instance's command line is not passed on: it only asks for the raise.
InstanceClaim claimSingleInstance(const QString& socketPath);

} // namespace mw::app
