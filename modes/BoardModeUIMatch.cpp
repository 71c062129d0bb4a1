// A board move's resolution: eliminations, score and combo, and their texts on the top bar.
#include <algorithm>
#include <string>

#include "frame/GlobalConst.h"
#include "frame/SoundManager.h"
#include "host/core/StableSort.h"
#include "host/runtime/Host.h"
#include "modes/BoardCommon.h"
#include "modes/BoardModeUI.h"
#include "modes/Saturating.h"
#include "persistence/PlayerData.h"

namespace {
host::TweenEngine& Tweens() {
    return host::Host::Current().Tweens();
}
}  // namespace

// Resolves the move just placed at key and returns how many seconds its effects need.
// PutOnCallBack hands that delay to the refill's colour notice and to the game-over step, so
// neither covers the breaking cells. Zero means nothing was eliminated.
float BoardModeUI::CheckMatchNew(int key, const RingsData& data) {
    const host::Sequencer& sequences = host::Host::Current().Sequences();
    // Finished chains are dropped here, so the list stays short and LoadBeforeData stops only
    // chains that may still be running.
    std::erase_if(_breakChains, [&](host::SequenceHandle h) { return !sequences.IsRunning(h); });
    auto found = _maps.find(key);
    if (found == _maps.end()) return 0;
    ChessesItem& item = *found->second;

    // A cell whose three slots hold one colour: no line is looked for.
    if (auto situ = CommonFunction::CheckEliminateSitu(item)) {
        const int n = item.ClearFromColor(situ->EliminateColor);
        // The combo multiplies the points before this move raises it: 3 cleared at combo 2 gives
        // 6, and only then does the combo become 3.
        const int s = Saturating::Multiply(n, _currentCombo);
        _breakChains.push_back(Run(PlayBrokenAnimation(*situ, {})));
        Run(PlayAddScoreAni(n, s));
        // Looks at the record before this move's points: a record first reached by a full cell
        // is celebrated at the next eliminating move.
        Run(HighScoreEffect(0.5f));
        ChangeScore(s);
        ChangeComboNum(1);
        RefreshCombo(true);
        return 0.6f;
    }

    std::vector<EliminateData>& records = _lineRecords;
    CommonFunction::CheckEliminateAllDir(MaxRowCount, _maps, key, data, records);
    if (records.empty()) {
        // The combo rests at 1, not 0, because it is a factor in the score.
        _currentCombo = 1;
        Data().SetCurrentCombo(_currentCombo);
        RefreshCombo(false);
        return 0;
    }

    int total = 0;
    int maxLen = 0;
    std::vector<EliminateDir> usedDirs;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EliminateData& record = records[i];
        maxLen = std::max(maxLen, static_cast<int>(record.ChessesItems.size()));
        // The chain gets its own record of colour and cells. Its direction is left unset, as
        // PlayBrokenAnimation does not read it.
        EliminateData copy;
        copy.EliminateColor = record.EliminateColor;
        int sum = 0;
        for (ChessesItem* cell : record.ChessesItems) {
            sum += cell->ClearFromColor(record.EliminateColor);
            copy.ChessesItems.push_back(cell);
        }
        _breakChains.push_back(Run(PlayBrokenAnimation(copy, {})));
        // Sorted before the streak is placed: PlaceLineEffect casts its ray from the first cell of
        // the record.
        SortChessesList(record);
        total += sum;
        // Each record clears its cells and scores, but only the first one in a given direction
        // draws a streak.
        if (std::find(usedDirs.begin(), usedDirs.end(), record.Dir) == usedDirs.end()) {
            PlaceLineEffect(record, static_cast<int>(i));
            usedDirs.push_back(record.Dir);
        }
    }
    // Grows with the longest line: 3 cells give 0.2 * 3 + 0.7 = 1.3 seconds.
    const float delay = 0.2f * static_cast<float>(maxLen) + 0.7f;
    Run(PlayScore(total, delay));
    // All lines are summed first and multiplied once by the old combo: 7 cleared in two lines at
    // combo 2 gives 14 points.
    const int s = Saturating::Multiply(_currentCombo, total);
    ChangeScore(s);
    Run(PlayAddScoreAni(maxLen, s));
    // Runs after ChangeScore, so a record broken by this very move is celebrated now.
    Run(HighScoreEffect(delay));
    // The combo grows by the number of lines, so two lines at once take it from 2 to 4.
    ChangeComboNum(static_cast<int>(records.size()));
    RefreshCombo(true);
    return delay;
}

// Sets the order in which cells break. With breakColumnFirst the cells go down one column before
// the next: at MaxColumn 5, row 2 of column 1 sorts as 2 + 1 * 5 = 7. The stable sort leaves cells
// with equal keys in their earlier order.
void BoardModeUI::SortChessesList(EliminateData& data) const {
    const auto order = [this](const ChessesItem* c) {
        return _settings.breakColumnFirst ? c->Row + c->Column * MaxColumn : Key(*c);
    };
    host::StableSort(data.ChessesItems, [&order](const ChessesItem* a, const ChessesItem* b) {
        return order(a) < order(b);
    });
}

// The new total is stored at once, while the text on the top bar catches up later, when the score
// pop-up lands and PlayScoreOverAni runs.
void BoardModeUI::ChangeScore(int score) {
    _currentScore = Saturating::Add(_currentScore, score);
    Data().SetCurrentScore(_currentScore);
    const int best = MaxScore();
    if (best < _currentScore) {
        // Setting isPlayHighScore as well, for a best of 0, makes HighScoreEffect return at its
        // first test.
        isHighScore = true;
        // A first game has no record to beat.
        if (best == 0) isPlayHighScore = true;
    }
}

void BoardModeUI::ChangeComboNum(int n) {
    // No further than a saved combo is read back as it is.
    _currentCombo = std::min(Saturating::Add(_currentCombo, n), PlayerData::kMaxCombo);
    Data().SetCurrentCombo(_currentCombo);
}

void BoardModeUI::RefreshCombo(bool isPlayAni) {
    if (!Txt_ComboText) return;
    // A combo of 1 multiplies nothing, so its text is hidden.
    if (_currentCombo <= 1) {
        Txt_ComboText->GetNode().SetActive(false);
        return;
    }
    Txt_ComboText->GetNode().SetActive(true);
    Txt_ComboText->SetText(BoardCommon::ComboText(_currentCombo));
    if (isPlayAni) PlayCombo();
}

// Relies on RefreshCombo having checked Txt_ComboText for null.
void BoardModeUI::PlayCombo() {
    host::Node& node = Txt_ComboText->GetNode();
    Tweens()
        .Animate(node, host::NodeProperty::Scale, {1.3f, 1.3f}, 0.1f)
        .WithEase(host::EaseKind::OutBack)
        .WhenDone([&node] {
            node.SetScale({1, 1});
        });
}

void BoardModeUI::RefreshScore() {
    BoardCommon::ShowScore(Txt_ScoreText, _currentScore);
}

// The louder form, for a pop-up that has landed: the sound and the vibration come even when there
// is no score text. The form without an argument only sets the text.
void BoardModeUI::RefreshScore(int score) {
    Play(GlobalConst::SOUND_GAME_GETSCORE, 0.8f);
    BoardCommon::VibrateForElimination();
    if (!Txt_ScoreText) return;
    host::Node& node = Txt_ScoreText->GetNode();
    Tweens()
        .Animate(node, host::NodeProperty::Scale, {2, 2}, 0.1f)
        .WithEase(_settings.scorePunchEase)
        .WhenDone([&node] {
            // Started from the first tween's end so that the two do not pull on the scale
            // together. The punch takes 0.2 seconds in all.
            Tweens()
                .Animate(node, host::NodeProperty::Scale, {1, 1}, 0.1f)
                .WithEase(host::EaseKind::Linear);
        });
    BoardCommon::ShowScore(Txt_ScoreText, score);
}

void BoardModeUI::RefreshMaxScore() {
    if (Txt_MaxScoreText) Txt_MaxScoreText->SetText(std::to_string(MaxScore()));
}
