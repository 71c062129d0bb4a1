/*
 * Lets tests watch how the screen manager treats its screens, without the game running. BuildUi
 * registers factories for recording screens under the probe names; when the manager makes and
 * drives one, each call is noted under the screen's name in a static map, which Calls and Count
 * then read. As that map belongs to no instance or host, BuildUi empties it before it sets up
 * anything else.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/Main.h"
#include "frame/MessageCenter.h"
#include "tests/support/HostFixture.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace testing_support {

// A screen that records every call it gets, by screen name, and listens to message 77.
class RecordingScreen : public UIBase {
  public:
    explicit RecordingScreen(std::string name, EUICanvas canvas = EUICanvas::Top)
        : name_(std::move(name)), canvas_(canvas) {}

    // Static, so the record outlives the screen: a test can still read "OnDestory" once the object
    // is gone. Two screens of one name share a list.
    static inline std::map<std::string, std::vector<std::string>> calls;
    static inline float closeSeconds = 0;  // how long the closing animation lasts

    EUICanvas GetUICanvas() override { return canvas_; }
    void OnInitialize(host::Node* root) override {
        root_ = root;
        Note("OnInitialize");
    }
    void DoShowAnimation() override { Note("DoShowAnimation"); }
    // Without a string as first value the note is "OnShow " with its trailing blank.
    void OnShow(const host::Payload& paras) override {
        const auto* s = host::PayloadAt<std::string>(paras, 0);
        Note("OnShow " + (s ? *s : std::string()));
    }
    void OnClose() override { Note("OnClose"); }
    // With closeSeconds at 0 the callback runs before this method returns. Otherwise it waits for
    // a tween, which moves on only while the test steps frames: 0.5 s takes about 32 frames of
    // 1/64 s. The tween is given the root node, so OnInitialize must have come before.
    void DoCloseAnimation(const host::Callback<>& callback) override {
        Note("DoCloseAnimation");
        if (closeSeconds <= 0) return callback();
        // Shared by both lambdas, because they are called after this method has returned.
        auto value = std::make_shared<float>(0);
        host::Host::Current()
            .Tweens()
            .AnimateFloat([value] { return *value; }, [value](float v) { *value = v; }, 1,
                          closeSeconds, *root_)
            .WhenDone([callback] { callback(); });
    }
    void OnDestory() override { Note("OnDestory"); }
    void OnRegister() override { Note("OnRegister"); }
    void OnRemove() override { Note("OnRemove"); }
    std::optional<std::vector<uint32_t>> NotificationRegister() override {
        Note("NotificationRegister");
        return std::vector<uint32_t>{77};
    }
    void NotificationHandle(uint32_t, const host::Payload& content) override {
        const auto* s = host::PayloadAt<std::string>(content, 0);
        Note("Heard " + (s ? *s : std::string()));
    }

  private:
    void Note(const std::string& what) { calls[name_].push_back(what); }
    std::string name_;
    EUICanvas canvas_;
    host::Node* root_ = nullptr;
};

// The UI root and the screen manager on a headless host, without starting the game. Test screens
// "ProbeA", "ProbeB" (Top) have templates in tests/assets; "ProbeWithoutTemplate" has none.
class UiFixture : public HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        BuildUi();
    }
    // The UI root, the manager and the test screens on the current host.
    void BuildUi() {
        RecordingScreen::calls.clear();
        RecordingScreen::closeSeconds = 0;
        Host().Resources().AddFallbackFolder(std::string(CONCENTRIC_SOURCE_DIR) + "/tests/assets");
        RegisterComponentTypes(Host());
        BuildUIRoot(Host());
        Scene().CreateRoot("Main");
        MessageCenter::Instance().Initialize();
        for (const char* name : {"ProbeA", "ProbeB", "ProbeWithoutTemplate"}) {
            // The lambda copies a pointer to a string literal, which stays valid however late the
            // factory is called.
            Ui().Factory().Register(name,
                                    [name] { return std::make_unique<RecordingScreen>(name); });
        }
        Ui().Initialize();
    }

    UIManager& Ui() { return UIManager::Instance(); }
    // A screen that was never called gets an empty list here, so the reference is good for any
    // name.
    const std::vector<std::string>& Calls(const std::string& screen) {
        return RecordingScreen::calls[screen];
    }
    int Count(const std::string& screen, const std::string& prefix) {
        int n = 0;
        // Searching backwards from position 0 matches only at the start: "OnShow" counts "OnShow
        // hello" but not "DoShowAnimation".
        for (const auto& c : Calls(screen)) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

}  // namespace testing_support
