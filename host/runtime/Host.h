// Host: the running host that owns the scene and every service; HostOptions; the canvas size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/assets/ResourceLoader.h"
#include "host/core/Clock.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Platform.h"
#include "host/core/Random.h"
#include "host/core/Singletons.h"
#include "host/data/PreferenceStore.h"
#include "host/motion/Sequence.h"
#include "host/motion/Tween.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/DrawList.h"
#include "host/scene/DrawWalk.h"
#include "host/scene/HostServices.h"
#include "host/scene/Scene.h"
#include "host/widgets/EventSystem.h"
#include "host/widgets/KeyboardFocus.h"

namespace host {

// The reference canvas the game is laid out in. The whole of it is always in view: a window
// narrower than 9:16 shows its 576 units of width (and more height), a wider one its 1024 units
// of height (and more width, which the screens' backgrounds fill).
constexpr float kCanvasWidth = 576;
constexpr float kCanvasHeight = 1024;

struct HostOptions {
    uint64_t seed = 0;
    int screenWidth = static_cast<int>(kCanvasWidth);
    int screenHeight = static_cast<int>(kCanvasHeight);
    float fixedStep = 0.02f;
    // The assets folder the resource loader reads; empty: no assets at all.
    std::filesystem::path assetsFolder;
    // False where no thread can be started (a browser without workers): pictures and sounds
    // asked for in the background are then made on first use, on the game's thread.
    bool backgroundWorkers = true;
    // True where the platform draws text with fonts of its own, named by family (a browser).
    bool fontsByFamily = false;
    // The file calls of the preference store; none: the real files. It must outlive the host.
    FileLayer* files = nullptr;
    // Added to the log first, so it hears the lines of start-up too (a preference file moved
    // aside, say).
    Log::Listener logListener;
};

// The running host: the scene and every service the game calls. It has no loop of its own: the
// platform calls Frame once per frame, which runs, in this order:
//   1. the clock advances by the frame's time, and log lines other threads wrote reach the log's
//      listeners;
//   2. app events (pause, resume, quit) reach every component: those the host was sent since the
//      last frame (SendAppPause) first, then the platform's;
//   3. key and pointer input of the frame is taken in (back key, touch count), pointer events
//      reach the widgets under them, key presses reach the keyboard focus (which takes out the
//      keys it used), and background asset loads asked for earlier finish;
//   4. components that take part for the first time get OnFirstFrame;
//   5. fixed steps (as many as the elapsed time holds) and then OnFrame, in tree order;
//   6. timed sequences whose waits are over resume, in start order;
//   7. tweens advance;
//   8. nodes and components destroyed during the frame are removed;
//   9. a quit asked for during the frame is carried out;
//  10. the draw list is built, the keyboard's focus ring last.
// One host is current at a time; the game's singletons live in it, so a new host means new
// managers.
class Host final : public HostServices {
  public:
    Host(Platform& platform, HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The running host; the game reaches its managers through it.
    static Host& Current();
    static bool HasCurrent();

    // The frame's draw list, good until the next frame (the host keeps it and its room).
    const DrawList& Frame(const FrameInput& input);

    Platform& GetPlatform() const override { return platform_; }
    Scene& GetScene() override { return *scene_; }
    const Clock& GetClock() const override { return clock_; }
    Random& GetRandom() override { return random_; }
    // The seed the host was made with, for sources of their own that must replay with it.
    uint64_t Seed() const { return options_.seed; }
    Log& GetLog() override { return log_; }
    PreferenceStore& Prefs() { return *prefs_; }
    Sequencer& Sequences() { return *sequencer_; }
    TweenEngine& Tweens() { return *tweens_; }
    Singletons& GetSingletons() { return singletons_; }
    ResourceLoader& Resources() override { return *resources_; }
    // Component types templates can name.
    ComponentRegistry& Components() { return components_; }
    EventSystem& Events() { return *events_; }
    KeyboardFocus& Keyboard() { return *keyboard_; }
    uint64_t NewVoiceId() override { return nextVoiceId_++; }

    // Input of the current frame.
    bool KeyReleasedThisFrame(int code) const;
    bool KeyPressedThisFrame(int code) const;
    // Fingers down during this frame (one that lifted in this frame still counts in it).
    int TouchCount() const { return touchCount_; }
    const std::vector<PointerEvent>& PointerEventsThisFrame() const { return pointerEvents_; }

    // Switches kept for the backends to honour.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool MultiTouchEnabled() const override { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool ScreenNeverSleeps() const { return neverSleep_; }
    void SetScreenNeverSleeps(bool on) { neverSleep_ = on; }

    SystemLanguage Language() const { return platform_.Language(); }
    std::string PlatformName() const { return platform_.Name(); }
    std::shared_ptr<UrlOpening> OpenUrl(const std::string& url) { return platform_.OpenUrl(url); }
    // The game's package name, as the stores and the data folder know it.
    static const char* ApplicationIdentifier() { return kApplicationId; }

    // Destroys `node` at the end of the first frame at least `seconds` after now, whether or
    // not it is active then.
    void DestroyLater(Node& node, float seconds);
    // The same moment, but the node is parked for reuse (Scene::Park) instead of destroyed.
    void ParkLater(Node& node, float seconds);

    // Quits at the end of the current frame; components get OnQuit, frames after it do nothing.
    void Quit() { quitRequested_ = true; }
    bool HasQuit() const { return quit_; }
    bool IsPaused() const { return paused_; }
    // The app leaves (true) or regains (false) the foreground for a screen of its own, such as a
    // full-screen ad: the pause or resume reaches every component in the next frame, just as the
    // platform's would.
    void SendAppPause(bool paused);

    // Screen and canvas: the reference canvas scaled to fit inside the screen, centred, y up.
    void SetScreenSize(int width, int height);
    Vec2 ScreenSize() const { return screenSize_; }
    // Pixels per canvas unit: by width on screens narrower than 9:16, by height on wider ones.
    float CanvasScale() const;
    // The whole screen in canvas units: 576 wide and at least 1024 high, or 1024 high and wider.
    Vec2 CanvasSize() const { return screenSize_ * (1.0f / CanvasScale()); }
    // The column the screens are laid out in: 576 units wide, the screen's whole height.
    Vec2 ColumnSize() const { return {kCanvasWidth, CanvasSize().y}; }
    Vec2 ScreenToCanvas(Vec2 screen) const override;
    Vec2 CanvasToScreen(Vec2 canvas) const;

  private:
    void TakeInput(const FrameInput& input);
    void CarryOutQuit();
    void DestroyDue();
    const DrawList& BuildDrawList();
    const DrawList& NothingToDraw();

    Platform& platform_;
    HostOptions options_;
    Host* previous_ = nullptr;
    Log log_;
    Clock clock_;
    Random random_;
    Singletons singletons_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<ResourceLoader> resources_;
    ComponentRegistry components_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<KeyboardFocus> keyboard_;
    uint64_t nextVoiceId_ = 1;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Sequencer> sequencer_;
    std::unique_ptr<TweenEngine> tweens_;
    DrawWalk drawWalk_;
    DrawList drawList_;

    struct Due {
        uint64_t node;
        double time;  // on the clock
        bool park;    // parked rather than destroyed
    };
    std::vector<Due> destroyLater_;
    std::vector<AppEvent> sentAppEvents_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<int> pointersDown_;
    int touchCount_ = 0;
    double fixedAccumulator_ = 0;
    int targetFrameRate_ = -1;
    bool multiTouch_ = true;
    bool neverSleep_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool paused_ = false;
    Vec2 screenSize_;
};

}  // namespace host
