// BoardModeUI: a board mode's screen and its game's rules loop, shared by the board modes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/CellHighlight.h"
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "board/DragBlock.h"
#include "effects/EffectPool.h"
#include "frame/GlobalConst.h"
#include "host/core/Callback.h"
#include "host/motion/Sequence.h"
#include "host/motion/Tween.h"
#include "modes/BoardModeUIBase.h"
#include "modes/ModeSettings.h"

class ComboItem;
class PlayerData;
struct ModeFacts;
class HighScoreItem;

// The screen of a board mode and the controller of its game: the board, the tray, the running
// values and the rules loop from a piece's press to the end of the game. A mode is this loop
// with its own ModeSettings (and its own bindings); see GameClassicModeUI.
class BoardModeUI : public BoardModeUIBase {
  public:
    explicit BoardModeUI(const ModeSettings& settings);
    ~BoardModeUI() override;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(host::Node* uiRoot) override;
    void DoShowAnimation() override;
    void OnShow(const host::Payload& paras) override;
    void OnClose() override;
    void OnDestory() override;
    std::optional<std::vector<uint32_t>> NotificationRegister() override;
    void NotificationHandle(uint32_t msgID, const host::Payload& content) override;

    // Set-up, new game and the screen's refreshes.
    void InitCom();
    void InitMap();
    void ResetGame();
    // The selected mode's saved game onto the board: cells, tray and running values.
    void RestoreGame();
    void RefreshUIInfo();
    void RefreshObjPos();
    void RefreshBlockPos();
    void RefeshUILayer();
    void RefreshColor();
    void RefreshExistingColor();
    // Adds the colours on the board to those already shown in this game.
    void AddBoardColors();

    // Input from the tray and the placement.
    void EventOnPointerDown(DragBlock* block);
    void EventOnDrag(DragBlock* block);
    void EventOnPointerUp(DragBlock* block);
    void OnEnter(ChessesItem*) {}
    void OnExit(ChessesItem*) {}
    void CanPutOnTips(DragBlock* block);
    void DelayPlayTipsAnimation();
    bool CheckBlocksCanPutOn(const RingsData& data, ChessesItem* item) const;
    void ExecuteGameLogic(DragBlock* block, ChessesItem* item);
    // `placed` is the piece's rings as they were dropped: the piece may be refilled meanwhile.
    void PutOnCallBack(DragBlock* block, int key, bool result, ChessesItem* item,
                       const RingsData& placed);
    // A piece still gliding onto its cell holds a placed but unresolved move. Settling runs its
    // resolution now; cancelling (for a new game) puts the piece back without one.
    void SettlePlacements();
    void CancelPlacements();
    bool CheckNeedCreatBlock() const;
    void SpawnBlock(float delay);

    // The move's resolution: eliminations, score and combo; answers how long its effects last.
    float CheckMatchNew(int key, const RingsData& data);
    void ChangeScore(int score);
    void ChangeComboNum(int n);
    void RefreshCombo(bool isPlayAni);
    void PlayCombo();
    void RefreshScore();
    void RefreshScore(int score);
    void RefreshMaxScore();
    void SortChessesList(EliminateData& data) const;

    // Around the turns: game over, undo, the buttons, the save.
    bool CheckGameOver() const;
    // No piece fits: the game is over now, and its end is told after `delay` (the move's
    // effects).
    void EnterGameOver(float delay);
    void SetGameOverInfo();
    void PlayAds();
    void ReviveGame(const host::Callback<>& callback);
    void PlayGameOver();
    void GameOverAnimation(const host::Callback<>& callback);
    void SaveCurrentData();
    void LoadBeforeData();
    void SetBackSpaceNum();
    void SetBackSpaceBtnEnable(bool state);
    void BtnEvnt_BackBtn();
    void BtnEvnt_RollBackBtn();
    // The outcome of a rewarded video; the screen listens from its first show on and reacts only
    // to its own mode's placements.
    void ListenerAdsCallBack();
    void PlayIncentivizedAdCallBack(const std::string& type, bool state);
    void BtnEvnt_RefreshGameBtn();
    // The reset button's action once the player has confirmed it.
    void ResetGameConfirmed();
    void SaveData();

    // Read by tests, tools and the scene dump.
    int CurrentScore() const { return _currentScore; }
    int CurrentCombo() const { return _currentCombo; }
    int BackSpaceCount() const { return _currentBackSpaceCount; }
    const CommonFunction::CellMap& Maps() const { return _maps; }
    const std::vector<DragBlock*>& Blocks() const { return _dragBlockItems; }
    const ModeSettings& Settings() const { return _settings; }
    // The streaks made ahead on the parked line effect that a move's `line`th line would take
    // (0 when none is parked).
    int LineStreaksReady(std::size_t line);

  protected:
    static PlayerData& Data();
    static void Play(const std::string& sound, float volume);
    int Key(const ChessesItem& item) const { return item.Column + item.Row * MaxColumn; }
    // The mode's row of the mode table.
    const ModeFacts& Facts() const;
    int MaxScore() const;
    void SetMaxScore(int score);
    void PlayShowResult();
    bool OffersRevive() const;
    void Revived();
    // Steps still to come for this game (its end after the move's delay, a new-colour notice);
    // they go when the screen closes or a new game starts.
    void CancelPendingSteps();
    void RestoreLayout();
    void BindingBtnEvent();
    void InitRectObj();
    // A mode's own additions to the shared loop.
    virtual void StartModeGame() {}    // a new game's values, after the score
    virtual void RestoreModeGame() {}  // a saved game's values
    virtual void RefreshModeInfo() {}  // the mode's own counts on screen
    virtual void RequestUndoVideo();   // no undos left
    // A video of this mode's watched to its reward outside a game over.
    virtual void RewardWatched(const std::string& type);
    void GrantUndo();

    // Timed sequences, run on the entry component's node so they outlive the screen's closing.
    host::SequenceHandle Run(host::Sequence sequence);
    host::Sequence PlayBrokenAnimation(EliminateData record, host::Callback<> callback);
    host::Sequence PlayScore(int count, float delay);
    host::Sequence PlayAddScoreAni(int count, int score);
    host::Sequence PlayScoreOverAni();
    host::Sequence HighScoreEffect(float delay);
    host::Sequence OpenNewColorUI(int color, float delay);
    host::Sequence DelayGameOver(float delay);
    host::Sequence WaitCloseAnimation(host::Callback<> callback);
    void PlaceLineEffect(const EliminateData& record, int index);
    host::Sequence PrepareLineEffects();
    // One piece of the streaks made ahead: a copy, or one more streak on a parked one. False
    // when the effect cannot be made.
    bool MakeLineEffectPiece();
    // Both copies a move's first two lines take are parked with their streaks made.
    bool LineEffectsMade();
    host::Sequence LoadWordsAhead();
    // A piece is held or gliding onto its cell, or a move's cells are breaking.
    bool MoveUnderWay() const;

    const ModeSettings& _settings;
    std::vector<DragBlock*> _dragBlockItems;
    CommonFunction::CellMap _maps;
    std::vector<ChessesItem*> _mapsList;
    int MaxRowCount;
    int MaxColumn;
    int _currentCombo = 1;
    int _currentScore = 0;
    int _currentColorMode = 0;
    int _currentBackSpaceCount = 3;
    ComboItem* _comboItem = nullptr;
    HighScoreItem* _highScoreItem = nullptr;
    // The line streaks, made once and used again for every line this board clears.
    EffectPool _lineEffects{GlobalConst::EFFECT_XIAOCHU_LINE};
    // The cell lit under the held piece, where a release would put it.
    CellHighlight _hover;
    bool isHighScore = false;
    bool isPlayHighScore = false;
    int resetGame = 0;
    std::vector<int> _existingColor;
    int before_Combo = 1;
    int before_Score = 0;
    int before_MaxScore = 0;
    host::Node* TopObj = nullptr;
    host::Node* BlockObj = nullptr;
    host::Node* TopGlow = nullptr;
    host::Node* BottomGlow = nullptr;
    host::Node* LeftDecorate = nullptr;
    host::Node* RightDecorate = nullptr;
    std::vector<ChessesItem*> tipsItems;

  private:
    struct Glide {
        DragBlock* block;
        host::TweenHandle tween;
    };
    // Placements whose glide onto the cell has not ended, in drop order.
    std::vector<Glide> _glides;
    std::vector<host::SequenceHandle> _pendingSteps;
    host::SequenceHandle _lineEffectsAhead;
    host::SequenceHandle _wordsAhead;
    bool _wordsAskedAhead = false;
    // The cells of the last moves' eliminations breaking one after another.
    std::vector<host::SequenceHandle> _breakChains;
    // The last move's lines, kept so that a search allocates only when a move finds more.
    std::vector<EliminateData> _lineRecords;
    // The revive video is on screen: its first outcome decides.
    bool _reviveVideoShowing = false;
    // The screen is closing: nothing it shows may open now.
    bool _closing = false;
    bool _dealtOnInit = false;  // the first show's board was just dealt by InitCom

    host::Node* SequenceOwner();
    host::Node* _sequenceOwner = nullptr;
    // The mode whose game the board holds, from the last show.
    ::GameMode _heldMode = ::GameMode::None;
};
