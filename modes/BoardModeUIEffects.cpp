// A board move's effects: cells breaking, line streaks, combo words, score pop-ups, records.
#include <algorithm>
#include <cmath>
#include <string>

#include "effects/ComboItem.h"
#include "effects/EffectXiaoChuLine.h"
#include "effects/HighScoreItem.h"
#include "effects/ScoreEffectItem.h"
#include "frame/GlobalConst.h"
#include "frame/ResourceManager.h"
#include "host/assets/ResourceLoader.h"
#include "host/runtime/Host.h"
#include "host/scene/Collider2D.h"
#include "modes/BoardModeUI.h"
#include "modes/Saturating.h"
#include "ui/UIManager.h"

namespace {
// The largest float below 2^31: a score shown part-way is cut there so that its cast to int
// stays defined for a score at the int limit.
constexpr float kLargestIntFloat = 2147483520.0f;

ResourceManager& Resources() {
    return *ResourceManager::Instance();
}

// The line streaks' template and pictures, loaded in the background by OnInitialize.
bool LineEffectLoaded(const host::ResourceLoader& loader) {
    const std::string image = GlobalConst::PATH_IMAGE;
    for (const std::string& path :
         {std::string(GlobalConst::PATH_EFFECT) + GlobalConst::EFFECT_XIAOCHU_LINE,
          image + "fx_glow_bar", image + "fx_line_core", image + "fx_soft_dot"}) {
        if (!loader.IsCached(path)) return false;
    }
    return true;
}
}  // namespace

// The record and the callback are taken by value because the sequence lives on after its caller
// returns. It sorts its own copy, so the break order does not depend on the order in which the
// caller gathered the cells.
host::Sequence BoardModeUI::PlayBrokenAnimation(EliminateData record, host::Callback<> callback) {
    SortChessesList(record);
    // One cell after another, from the smallest key to the largest, 0.1 s apart.
    const float start = host::Host::Current().GetClock().Time();
    // The start time is read once and passed with a rising index, so each cell's wait is worked
    // out from the chain's start and not from the cell before it.
    int index = 0;
    for (ChessesItem* cell : record.ChessesItems) {
        const float wait = ChessesItem::WaitInChain(start, index++);
        co_await host::WaitFor{cell->PlayBrokenAnimation(record.EliminateColor, wait)};
    }
    callback();
    co_await host::NextFrame{};
}

void BoardModeUI::PlaceLineEffect(const EliminateData& record, int index) {
    if (!Tran_UIRoot || record.ChessesItems.empty()) return;
    host::Host& host = host::Host::Current();
    const LineGeometry& line = _settings.Line(record.Dir);
    // Cast before the effect is taken: a copy from the pool comes back with its streaks, which
    // the ray would only walk past.
    const auto hit = host::Physics2D::Raycast(
        host.GetScene(), record.ChessesItems.front()->GetNode().WorldPosition(), line.aim, 10000,
        {"Boundary"});
    host::Node* effect = _lineEffects.Take(*Tran_UIRoot);
    if (!effect) return;
    Play(GlobalConst::SOND_EFFECT_GAMEBIU, 0.8f);
    effect->SetScale(_settings.lineEffectScale);
    // The streak reaches the edges of the layout column, which is taller on taller screens.
    const host::Vec2 column = host.ColumnSize();
    const float ratio = (column.y / column.x) / 1.7777778f;
    effect->SetRotation(line.rotation);
    // A ray that meets no edge leaves the effect at the screen's centre.
    if (hit) effect->SetWorldPosition(hit->point);
    if (auto* streak = effect->GetComponent<EffectXiaoChuLine>()) {
        streak->PlayAnimation(ratio * line.lengthScale + line.lengthAdd,
                              CommonFunction::GetColorByModeAndIndex(record.EliminateColor), 0.5f,
                              Saturating::Add(_currentCombo, index));
    }
}

host::Sequence BoardModeUI::PrepareLineEffects() {
    // A move's first two lines take two copies of the streaks, with as many streaks as the
    // combo and one more. They are made ahead, a piece a frame, once the template and its
    // pictures are loaded (in the background, OnInitialize), and again whenever the combo has
    // grown past them, so that a line elimination makes nothing. Only in frames that are
    // otherwise light: no screen coming or going, no piece held or gliding, no cells breaking.
    host::ResourceLoader& loader = host::Host::Current().Resources();
    co_await host::WaitUntil{[&loader] { return LineEffectLoaded(loader); }};
    const UIManager& screens = UIManager::Instance();
    uint64_t seen = screens.ScreenChanges();
    while (true) {
        co_await host::NextFrame{};
        const bool changing = screens.ScreensChanging(seen);
        seen = screens.ScreenChanges();
        if (changing || MoveUnderWay()) continue;
        if (!MakeLineEffectPiece()) co_return;
    }
}

int BoardModeUI::LineStreaksReady(std::size_t line) {
    host::Node* spare = _lineEffects.Parked(line);
    auto* streaks = spare ? spare->GetComponent<EffectXiaoChuLine>() : nullptr;
    return streaks ? streaks->Made() : 0;
}

bool BoardModeUI::LineEffectsMade() {
    for (std::size_t index = 0; index < 2; ++index) {
        if (!_lineEffects.Parked(index) ||
            LineStreaksReady(index) <
                std::min(Saturating::Add(_currentCombo, static_cast<int>(index)),
                         EffectXiaoChuLine::kMaxStreaks)) {
            return false;
        }
    }
    return true;
}

bool BoardModeUI::MakeLineEffectPiece() {
    for (std::size_t index = 0; index < 2; ++index) {
        host::Node* spare = _lineEffects.Parked(index);
        if (!spare) {
            // Copies still playing come back to the pool.
            if (_lineEffects.Size() >= 2) return true;
            spare = _lineEffects.MakeSpare(*Tran_UIRoot);
            return spare && spare->GetComponent<EffectXiaoChuLine>();
        }
        auto* streaks = spare->GetComponent<EffectXiaoChuLine>();
        if (!streaks) return false;
        const int count = std::min(Saturating::Add(_currentCombo, static_cast<int>(index)),
                                   EffectXiaoChuLine::kMaxStreaks);
        if (streaks->Made() < count) {
            streaks->CreatEffectLine(streaks->Made() + 1);
            return true;
        }
    }
    return true;
}

host::Sequence BoardModeUI::PlayScore(int count, float delay) {
    // Fewer than 4 cleared rings earn no word or shake. 4 or 5 give "Good", 6 or 7 "Great", and 8
    // or more "Perfect"; the larger limit is tested first so that 8 is not taken for "Great".
    if (count < 4) co_return;
    co_await host::WaitSeconds{delay};
    // Created after the delay and then reused. InitComboItem runs before each new word is set,
    // since the item may still carry the last one.
    if (!_comboItem) {
        _comboItem = CommonFunction::InstantiateObject<ComboItem>(
            Resources().LoadUI("ComboItem").get(), Gobj_ComboObj);
    }
    std::string word = "Good";
    uint8_t level = 0;
    if (count >= 8) {
        word = "Perfect";
        level = 2;
    } else if (count >= 6) {
        word = "Great";
        level = 1;
    }
    Play(word, 0.8f);
    if (Gobj_Layout) {
        host::Host::Current()
            .Tweens()
            .ShakePosition(*Gobj_Layout, 0.2f, 8, 40, 90)
            .WithEase(host::EaseKind::OutQuad);
    }
    if (_comboItem) {
        _comboItem->InitComboItem();
        _comboItem->SetScore(word, level);
    }
}

// Shows the points in count steps instead of at once. With count 3 and score 30 the label reads
// 10, 20, 30, and the scale move gets 3 * 0.11 + 0.5 = 0.83. After the last step the number is
// held for half a second and then flies to the score label.
host::Sequence BoardModeUI::PlayAddScoreAni(int count, int score) {
    auto* item = CommonFunction::InstantiateObject<ScoreEffectItem>(
        Resources().LoadUI("ScoreEffectItem").get(), Tran_UIRoot);
    if (!item || count <= 0) co_return;
    item->InitCom();
    item->PlayScaleMove(static_cast<float>(count) * 0.11f + 0.5f);
    for (int i = 0; i < count; ++i) {
        // Using i + 1 makes the last part exactly 1, so the count ends on the full score, within
        // the precision of a float.
        const float part = static_cast<float>(i + 1) / static_cast<float>(count);
        const float shown = std::min(part * static_cast<float>(score), kLargestIntFloat);
        item->SetScore(static_cast<int>(std::trunc(shown)));
        co_await host::WaitSeconds{0.1f};
        if (i < count - 1) {
            item->PlayScaleToOne();
            co_await host::WaitSeconds{0.1f};
        }
    }
    co_await host::WaitSeconds{0.5f};
    const host::Vec2 target =
        Txt_ScoreText ? Txt_ScoreText->GetNode().WorldPosition() : host::Vec2{};
    // The item is destroyed when it arrives, and the score label is refreshed from there, so the
    // total does not change before the flying points reach it.
    item->moveAni(target, [this, item] {
        item->GetNode().Destroy();
        Run(PlayScoreOverAni());
    });
}

host::Sequence BoardModeUI::PlayScoreOverAni() {
    // Reads the total at landing time, so it can already include a later move. The overload with
    // an argument adds sound, vibration and the scale punch. The plain one after the wait writes
    // the number again, with whatever was added during that 0.1 s.
    RefreshScore(_currentScore);
    co_await host::WaitSeconds{0.1f};
    RefreshScore();
    RefreshMaxScore();
}

host::Sequence BoardModeUI::HighScoreEffect(float delay) {
    if (!isHighScore || isPlayHighScore) co_return;
    // Set before the first wait, so that a second call during the delay stops at the check above
    // and the celebration does not play twice.
    isPlayHighScore = true;
    co_await host::WaitSeconds{delay};
    co_await host::NextFrame{};
    CommonFunction::InstantiateGameObject(
        Resources().LoadEffectObj(GlobalConst::EFFECT_NEWHIGHSCORE).get(), Gobj_NewHighObj);
    Play(GlobalConst::SOUND_EFFECT_BOOM, 0.8f);
    co_await host::NextFrame{};
    Play(GlobalConst::SOUND_GAME_CHEER, 0.6f);
    co_await host::NextFrame{};
    Play(GlobalConst::SOUN_EFFECT_NEWRECORD, 0.8f);
    co_await host::NextFrame{};
    if (!_highScoreItem) {
        _highScoreItem = CommonFunction::InstantiateObject<HighScoreItem>(
            Resources().LoadUI("HighScoreItem").get(), Tran_UIRoot);
    }
    if (_highScoreItem) {
        _highScoreItem->InitItem();
        _highScoreItem->DoAnimationIn();
    }
}
