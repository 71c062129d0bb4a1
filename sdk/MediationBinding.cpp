// The running host's mediation binding: the simulated SDK, or one a test installed.
#include "host/runtime/Host.h"
#include "sdk/MediationSdk.h"
#include "sdk/SimulatedMediationSdk.h"

namespace sdk {

namespace {

// A binding a test installed, kept with the host so the next host starts without it.
struct InstalledBinding {
    MediationSdk* binding = nullptr;
};

SimulatedMediationSdk& Simulated() {
    if (SimulatedMediationSdk* running = FindSimulatedMediation()) return *running;
    host::Host& h = host::Host::Current();
    host::Node* node = h.GetScene().CreateRoot(SimulatedMediationSdk::kNodeName);
    node->SetKeepAlive(true);
    return node->AddComponent<SimulatedMediationSdk>();
}

}  // namespace

MediationSdk& MediationBinding() {
    if (MediationSdk* installed =
            host::Host::Current().GetSingletons().Plain<InstalledBinding>().binding)
        return *installed;
    return Simulated();
}

void InstallMediationBinding(MediationSdk* binding) {
    host::Host::Current().GetSingletons().Plain<InstalledBinding>().binding = binding;
}

SimulatedMediationSdk* FindSimulatedMediation() {
    host::Node* node = host::Host::Current().GetScene().Find(SimulatedMediationSdk::kNodeName);
    auto* c = node ? node->GetComponent<SimulatedMediationSdk>() : nullptr;
    // A component already destroyed counts as absent, so Simulated() makes another.
    return c && !c->IsDestroyed() ? c : nullptr;
}

SimulatedMediationSdk* SimulatedMediation() {
    // Null while a binding is installed, so asking for the simulated SDK does not create one
    // beside it.
    if (host::Host::Current().GetSingletons().Plain<InstalledBinding>().binding) return nullptr;
    return &Simulated();
}

}  // namespace sdk
