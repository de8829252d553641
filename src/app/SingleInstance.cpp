#include "SingleInstance.h"

#include "ipc/InstanceClient.h"

namespace mw::app {

InstanceClaim claimSingleInstance(const QString& socketPath) {
    InstanceClaim claim;
    auto server = std::make_unique<ipc::InstanceServer>(socketPath);
    switch (server->start()) {
    case ipc::InstanceServer::StartResult::Listening:
        claim.server = std::move(server);
        break;
    case ipc::InstanceServer::StartResult::AlreadyRunning:
        claim.otherInstanceRuns = true;
        // A first window that does not answer in time is left as it is.
        static_cast<void>(ipc::requestRaise(socketPath));
        break;
    case ipc::InstanceServer::StartResult::Failed:
        claim.error = server->errorString();
        break;
    }
    return claim;
}

} // namespace mw::app
