/*
 * Puts the whole game on a headless host so that a test can drive it one frame at a time and look
 * at its managers. SetUp adds the test templates and builds the scene on the host the base class
 * made; after that the accessors reach the game's singletons, and the input helpers each run a
 * single frame.
 */
#pragma once

#include <string>
#include <vector>

#include "ads/GameADManager.h"
#include "frame/IObserver.h"
#include "frame/Main.h"
#include "frame/MessageCenter.h"
#include "frame/MessageID.h"
#include "frame/MessageInfo.h"
#include "persistence/PlayerData.h"
#include "tests/support/HostFixture.h"
#include "ui/UIManager.h"

namespace testing_support {

// Counts the message boxes the game asks for.
class MessageBoxSpy : public IObserver {
  public:
    void OnRegister() override {}
    void OnRemove() override {}
    std::optional<std::vector<uint32_t>> NotificationRegister() override {
        return std::vector<uint32_t>{MessageID::UI_GAME_SHOW_MESSAGEBOX};
    }
    // A message whose first value is not a MessageInfo is left out; the others are copied, so they
    // can be read after the payload is gone.
    void NotificationHandle(uint32_t, const host::Payload& content) override {
        if (const auto* info = host::PayloadAt<MessageInfo>(content, 0)) boxes.push_back(*info);
    }
    std::vector<MessageInfo> boxes;
};

// The game's scene on a fresh headless host, not yet started: the first Step runs start-up.
class GameFixture : public HostFixture {
  protected:
    // The base SetUp has to run first: Host() dereferences a pointer that is empty until then.
    void SetUp() override {
        HostFixture::SetUp();
        // Templates of the tests' own (probes, pieces to try out) after the game's.
        Host().Resources().AddFallbackFolder(std::string(CONCENTRIC_SOURCE_DIR) + "/tests/assets");
        BuildGameScene(Host());
    }

    Main& TheMain() { return *Main::Instance(); }
    StateMachine& States() { return TheMain().GetStateMachine(); }
    State* Current() { return States().CurrentState(); }
    GameADManager& Ads() { return *GameADManager::Instance(); }
    UIManager& Ui() { return UIManager::Instance(); }
    PlayerData& Data() { return *PlayerData::Instance(); }

    // Press and release travel in one frame, so a single call is a complete key press.
    void PressBack() {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.keys = {{host::kKeyBack, true}, {host::kKeyBack, false}};
        StepInput(in);
    }
    void SendApp(host::AppEvent e) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.appEvents = {e};
        StepInput(in);
    }
    // Down and up at the same point within one frame; `dt` sets how much time that frame takes.
    void Touch(float dt) {
        host::FrameInput in;
        in.deltaTime = dt;
        in.pointers = {{host::PointerEvent::Kind::Down, 0, {10, 10}},
                       {host::PointerEvent::Kind::Up, 0, {10, 10}}};
        StepInput(in);
    }
};

}  // namespace testing_support
