// The shared billing service: the sandbox store unless something else was installed.
#include "platform/billing.h"
#include "runtime/services/sandbox_store.h"

namespace sh {

namespace {
std::unique_ptr<BillingService>& installedService() {
    static std::unique_ptr<BillingService> service;
    return service;
}
} // namespace

BillingService& BillingService::instance() {
    auto& service = installedService();
    if (!service) service = std::make_unique<SandboxStore>();
    return *service;
}

void BillingService::install(std::unique_ptr<BillingService> service) { installedService() = std::move(service); }

} // namespace sh
