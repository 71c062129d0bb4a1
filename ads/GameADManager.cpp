#include "ads/GameADManager.h"

#include "host/Host.h"
#include "host/Json.h"
#include "persistence/PlayerData.h"

GameADManager* GameADManager::Instance() {
    if (!host::Host::HasCurrent()) return nullptr;
    host::Host& h = host::Host::Current();
    auto& registry = h.GetSingletons();
    if (auto* c = registry.Registered(typeid(GameADManager))) return static_cast<GameADManager*>(c);
    // Unlike the other component managers it sits on "Main" itself, not on a child of it.
    host::Node* main = h.GetScene().Find("/Main");
    if (!main || h.HasQuit()) return nullptr;
    main->AddComponent<GameADManager>();
    return static_cast<GameADManager*>(registry.Registered(typeid(GameADManager)));
}

void GameADManager::OnCreated() {
    auto& registry = GetHost().GetSingletons();
    if (!registry.Registered(typeid(GameADManager))) registry.Register(typeid(GameADManager), this);
}

void GameADManager::OnQuit() {
    GetHost().GetSingletons().Unregister(typeid(GameADManager));
}

void GameADManager::OnDestroyed() {
    GetHost().GetSingletons().UnregisterIf(typeid(GameADManager), this);
}

void GameADManager::Initialize() {
    const PlayerData* data = PlayerData::Instance();
    _consentGranted = data && data->GetGDPRConsent() == GdprConsent::Accepted;
}

void GameADManager::AcceptGdpr() {
    Answer(true);
}

void GameADManager::RejectGdpr() {
    Answer(false);
}

void GameADManager::Answer(bool granted) {
    _consentGranted = granted;
    GetHost().GetLog().Info(granted ? "QV_AdsSDK consent granted" : "QV_AdsSDK consent declined");
    if (PlayerData* data = PlayerData::Instance()) {
        data->SetGDPRConsent(granted ? GdprConsent::Accepted : GdprConsent::Declined);
        data->SaveGDPRConsent();
    }
}

void GameADManager::Describe(host::Json& out) const {
    out.Set("consentGranted", _consentGranted);
}
