/*
 * Attaches a short routine to the host that marks the service INITIALIZED and then tells the
 * handlers AUTHORIZED.
 */
#include "services/identity/AttService.h"

#include "core/logging/Dbg.h"

void AttService::OnInit() {
    Dbg::Log<AttService>("Initialization of Att Service");
    host_.AttachRoutine(AuthorizationRoutine(this));
}

engine::Routine AttService::AuthorizationRoutine(AttService* service) {
    Dbg::Log<AttService>(std::string("Request authorization received => ") + AttStatusName(AttStatus::AUTHORIZED));
    // Set before the event, so handlers already find the service ready.
    service->Status = ServiceStatus::INITIALIZED;
    service->OnAuthorizationTracked.Invoke(AttStatus::AUTHORIZED);
    co_await engine::WaitNextFrame();
}
