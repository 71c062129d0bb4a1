// Writing what each frame of a script did (FrameMarks.h).
#include "apps/script/FrameMarks.h"

#include <algorithm>
#include <utility>

#include "modes/BoardModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "ui/UIManager.h"

namespace {

// Notes for each frame what happened in it, by comparing the board and the screens with what the
// frame before left. Watch wraps the runner's two hooks: the one before a frame looks for pointer
// moves in the input, the one after it reads the board and appends a Frame. The rows stay in
// memory until the destructor writes them. The hooks keep a plain pointer to this object, so it
// must outlive the frames the runner plays.
template <class Board>
void Read(const Board& board, bool& held, int& combo) {
    combo = board.CurrentCombo();
    held = std::any_of(board.Blocks().begin(), board.Blocks().end(),
                       [](const DragBlock* piece) { return piece->Held(); });
}

}  // namespace

// A screen keeps its object while it stays on show, and a name is always one kind of screen, so
// what the casts found holds until the name or the object changes: they are not made each frame.
void FrameMarks::ReadBoard(const UIManager& ui, bool& held, int& combo) {
    held = false;
    combo = 0;
    const std::vector<std::string>& names = ui.ShowingScreens();
    // Slots go by position in the list; a new one has an empty name, so the test below fills it
    // in.
    screens_.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        Screen& seen = screens_[i];
        UIBase* screen = ui.FindScreen(names[i]);
        if (seen.name != names[i] || seen.screen != screen) {
            seen = {names[i], screen, dynamic_cast<const BoardModeUI*>(screen),
                    dynamic_cast<const GameTimeModeUI*>(screen)};
        }
        if (seen.board || seen.trial) {
            seen.board ? Read(*seen.board, held, combo) : Read(*seen.trial, held, combo);
            // The first board in the list decides; screens after it are not looked at.
            return;
        }
    }
}

bool FrameMarks::WriteAtEnd(const std::filesystem::path& file) {
    out_.open(file, std::ios::trunc);
    return static_cast<bool>(out_);
}

void FrameMarks::Watch(ScriptRunner& runner) {
    runner.beforeFrame = [this,
                          before = std::move(runner.beforeFrame)](const host::FrameInput& in) {
        if (before) before(in);
        moved_ = std::any_of(in.pointers.begin(), in.pointers.end(), [](const auto& p) {
            return p.kind == host::PointerEvent::Kind::Move;
        });
    };
    runner.afterFrame = [this, after = std::move(runner.afterFrame)](host::Host& h,
                                                                     const host::DrawList& list) {
        if (after) after(h, list);
        After(h);
    };
}

void FrameMarks::After(host::Host& host) {
    const UIManager& ui = UIManager::Instance();
    bool held = false;
    int combo = 0;
    ReadBoard(ui, held, combo);
    // A drop is held before and not now. Lines needs a combo above 0 before: 1 to 2 counts, 0 to 1
    // does not, so a board that has just come on show is no elimination.
    Frame frame{host.GetClock().FrameCount(), moved_, held, held_ && !held,
                combo_ > 0 && combo > combo_, {}};
    // A screen that closed also leads in here and is dropped from showing_, so it is marked again
    // if it returns.
    if (showing_ != ui.ShowingScreens()) {
        for (const std::string& name : ui.ShowingScreens()) {
            if (std::find(showing_.begin(), showing_.end(), name) == showing_.end()) {
                frame.shows += " shows " + name;
            }
        }
        showing_ = ui.ShowingScreens();
    }
    frames_.push_back(std::move(frame));
    held_ = held;
    combo_ = combo;
}

FrameMarks::~FrameMarks() {
    if (!out_.is_open()) return;
    for (const Frame& f : frames_) {
        out_ << f.number << (f.move ? " move" : "") << (f.held ? " held" : "")
             << (f.drop ? " drop" : "") << (f.lines ? " lines" : "") << f.shows << '\n';
    }
}
