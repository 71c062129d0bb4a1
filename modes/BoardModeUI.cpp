// A board screen's set-up and teardown, new and restored games, its shows and layout refreshes.
#include "modes/BoardModeUI.h"

#include <algorithm>
#include <string_view>

#include "ads/GameADManager.h"
#include "frame/GlobalConst.h"
#include "frame/Main.h"
#include "frame/MessageID.h"
#include "frame/ResourceManager.h"
#include "frame/Scheduler.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "modes/BoardCommon.h"
#include "modes/BoardKeys.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "ui/GameOverUI.h"
#include "ui/HintManager.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIManager.h"

namespace {
// The record banner's picture, set in its template "HighScoreItem".
constexpr const char* kRecordSprite = "new_record";

}  // namespace

host::Sequence BoardModeUI::LoadWordsAhead() {
    // The pop-ups' word art takes some milliseconds a word to draw; loading it in the background
    // draws it on a worker, so the first pop-up does not wait for it. Nothing shows it before a
    // move, so it is asked for once the line effects are made ahead, a word a frame: neither the
    // board's first frame nor the busy ones after it draw or load it.
    co_await host::WaitUntil{[this] { return LineEffectsMade(); }};
    for (const char* sprite : {GlobalConst::COMBO_GOOD, GlobalConst::COMBO_GREAT,
                               GlobalConst::COMBO_PERFECT, kRecordSprite}) {
        co_await host::NextFrame{};
        ResourceManager::Instance()->LoadAsync(std::string(GlobalConst::PATH_IMAGE) + sprite,
                                               host::AssetKind::Sprite, {});
    }
    _wordsAskedAhead = true;
}

PlayerData& BoardModeUI::Data() {
    return *PlayerData::Instance();
}

void BoardModeUI::Play(const std::string& sound, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayerSound(sound, volume);
}

BoardModeUI::BoardModeUI(const ModeSettings& settings)
    : BoardModeUIBase(settings.name, settings.blockPath),
      _settings(settings),
      MaxRowCount(settings.maxRowCount),
      MaxColumn(settings.maxColumn) {}

BoardModeUI::~BoardModeUI() = default;

void BoardModeUI::OnDestory() {
    BoardModeUIBase::OnDestory();
    if (PlayerData* data = PlayerData::Instance()) {
        // The board goes with the screen: it leaves its last state in the store, and the save
        // hook must not outlive it.
        if (data->SaveDataMsg == host::Callback<>::Bind(this, &BoardModeUI::SaveData)) {
            if (data->SaveDataMode == data->GetGameMode()) SaveData();
            data->SaveDataMsg = {};
        }
    }
    CancelPlacements();
    _lineEffects.Clear();
    Scheduler::Instance().RemoveTimer(
        host::Callback<>::Bind(this, &BoardModeUI::DelayPlayTipsAnimation));
    if (GameADManager* ads = GameADManager::Instance()) {
        ads->RemoveAwardVideoListener(GameADManager::AwardVideoListener::Bind(
            this, &BoardModeUI::PlayIncentivizedAdCallBack));
    }
    // Nor may a revive offer still open.
    if (auto* offer = UIManager::Instance().FindScreenAs<MessageBoxUI>(MessageBoxUI::NAME)) {
        offer->DropAction(host::Callback<>::Bind(this, &BoardModeUI::PlayAds));
        offer->DropAction(host::Callback<>::Bind(this, &BoardModeUI::PlayGameOver));
    }
    // A confirmation still open must not reach a screen that is gone.
    HintManager::Instance().ForgetAction(
        host::Callback<>::Bind(this, &BoardModeUI::ResetGameConfirmed));
    if (_sequenceOwner) {
        // Sequences resume `this`: they end with the screen object, not at the frame's end.
        host::Host::Current().Sequences().StopAllOf(*_sequenceOwner);
        _sequenceOwner->Destroy();
        _sequenceOwner = nullptr;
    }
}

host::Node* BoardModeUI::SequenceOwner() {
    if (!_sequenceOwner) {
        Main* main = Main::Instance();
        host::Node* parent = main ? &main->GetNode() : Tran_UIRoot;
        if (parent) _sequenceOwner = parent->CreateChild(std::string(_settings.name) + " timers");
    }
    return _sequenceOwner;
}

host::SequenceHandle BoardModeUI::Run(host::Sequence sequence) {
    host::Node* owner = SequenceOwner();
    if (!owner) return {};
    return host::Host::Current().Sequences().Start(*owner, std::move(sequence));
}

const ModeFacts& BoardModeUI::Facts() const {
    return ModeFacts::BoardOf(_settings.mode);
}

int BoardModeUI::MaxScore() const {
    return Data().GetMaxScore(_settings.mode);
}

void BoardModeUI::SetMaxScore(int score) {
    Data().SetMaxScore(_settings.mode, score);
}

void BoardModeUI::OnInitialize(host::Node* uiRoot) {
    BoardModeUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    InitRectObj();
    InitCom();
    if (Tran_UIRoot) {
        Tran_UIRoot->AddComponent<BoardKeys>().Setup(_dragBlockItems, _maps, Btn_RollBackBtn,
                                                     Btn_RefreshGameBtn);
    }
    // The pictures of the line streaks and bursts (named in their effect templates) are drawn on a
    // worker, so the first elimination does not wait for them.
    ResourceManager& resources = *ResourceManager::Instance();
    for (const char* sprite : {"fx_glow_bar", "fx_line_core", "fx_soft_dot", "fx_spark"}) {
        resources.LoadAsync(std::string(GlobalConst::PATH_IMAGE) + sprite, host::AssetKind::Sprite,
                            {});
    }
    // The templates of a move's effects and pop-ups are read in a frame of their own too.
    for (const char* effect : {GlobalConst::EFFECT_XIAOCHU_LINE, "eff_Boom"}) {
        resources.LoadAsync(std::string(GlobalConst::PATH_EFFECT) + effect,
                            host::AssetKind::Template, {});
    }
    for (const char* popup : {"ScoreEffectItem", "ComboItem"}) {
        resources.LoadAsync(std::string(GlobalConst::PATH_UI) + popup, host::AssetKind::Template,
                            {});
    }
    GameOverUI::LoadAhead();
    MessageBoxUI::LoadAhead();
}

void BoardModeUI::BindingBtnEvent() {
    BoardCommon::BindClick(Btn_BackBtn, this, &BoardModeUI::BtnEvnt_BackBtn);
    BoardCommon::BindClick(Btn_RollBackBtn, this, &BoardModeUI::BtnEvnt_RollBackBtn);
    BoardCommon::BindClick(Btn_RefreshGameBtn, this, &BoardModeUI::BtnEvnt_RefreshGameBtn);
}

void BoardModeUI::InitRectObj() {
    TopObj = Gobj_TopObj;
    BlockObj = Gobj_BlockObj;
    TopGlow = Gobj_TopGlow;
    BottomGlow = Gobj_BottomGlow;
    LeftDecorate = Gobj_LeftDecorate;
    RightDecorate = Gobj_RightDecorate;
}

void BoardModeUI::InitMap() {
    if (!Gobj_Layout) return;
    for (ChessesItem* item : CommonFunction::CollectCells(*Gobj_Layout, MaxColumn,
                                                          _settings.initCellsBeforeKey, _maps)) {
        item->OnEnter = host::Callback<ChessesItem*>::Bind(this, &BoardModeUI::OnEnter);
        item->OnExit = host::Callback<ChessesItem*>::Bind(this, &BoardModeUI::OnExit);
        _mapsList.push_back(item);
    }
}

void BoardModeUI::InitCom() {
    InitMap();
    BoardCommon::BindTray(Gobj_BlockObj, this, _dragBlockItems);
    // A saved game comes back; otherwise the fresh board stays Ready until its first move, as
    // the menu's Start leaves it, and the show that follows does not deal it again.
    if (Data().GetGameState() == GamePlayState::Playing) {
        RestoreGame();
    } else {
        ResetGame();
        _dealtOnInit = true;
    }
}

void BoardModeUI::RestoreGame() {
    PlayerData& data = Data();
    data.LoadMpasInfo(_maps);
    data.LoadBlockInfo(_dragBlockItems);
    _currentCombo = data.GetCurrentCombo();
    _currentScore = data.GetCurrentScore();
    _currentBackSpaceCount = data.GetBackSpacedCount();
    RestoreModeGame();
    // A save made while the tray's last piece was gliding onto its cell holds a spent tray;
    // without new pieces the game could not go on. What the restored game has shown already
    // is known first, so the refill announces only a colour that is really new.
    if (CheckNeedCreatBlock()) {
        RefreshExistingColor();
        AddBoardColors();
        SpawnBlock(0);
    }
}

void BoardModeUI::DoShowAnimation() {
    BoardModeUIBase::DoShowAnimation();
    if (UIAnimation) UIAnimation->Play(_settings.openClip);
}

void BoardModeUI::OnShow(const host::Payload& paras) {
    BoardModeUIBase::OnShow(paras);
    PlayerData& data = Data();
    data.SaveDataMsg = host::Callback<>::Bind(this, &BoardModeUI::SaveData);
    // A stored mode outside the known ones is played on the Classic screen; its board is still
    // that mode's, saved and resumed under its own word.
    const ::GameMode selected = data.GetGameMode();
    data.SaveDataMode = std::string_view(ModeFacts::BoardOf(selected).screen) == _settings.name
                            ? selected
                            : _settings.mode;
    // Modes that share this screen each keep their own game: the board on it is another
    // mode's, so the selected mode's saved game takes its place.
    const bool heldAnotherGame = _heldMode != ::GameMode::None && _heldMode != data.SaveDataMode;
    _heldMode = data.SaveDataMode;
    const GamePlayState state = data.GetGameState();
    if (heldAnotherGame && state == GamePlayState::Playing) {
        CancelPlacements();
        RestoreGame();
        RefreshColor();
        _currentColorMode = data.GetColorMode();
    } else if (heldAnotherGame && state == GamePlayState::GameOver) {
        ResetGame();
    } else if (state == GamePlayState::GameOver) {
        // Left while its end was still to be told: it is told now.
        RefreshColor();
        _currentColorMode = data.GetColorMode();
        EnterGameOver(0.5f);
    } else if (state == GamePlayState::Playing) {
        if (data.GetColorMode() != _currentColorMode) {
            RefreshColor();
            _currentColorMode = data.GetColorMode();
        }
    } else if (state == GamePlayState::Ready && !_dealtOnInit) {
        ResetGame();
    }
    _dealtOnInit = false;
    RefreshExistingColor();
    RefreshUIInfo();
    RefreshObjPos();
    RefreshBlockPos();
    SetBackSpaceBtnEnable(false);
    RefeshUILayer();
    ListenerAdsCallBack();
    resetGame = _settings.resetCountOnShow;
    // Hidden, the screen's root stops the streaks' making ahead: each show starts it again.
    host::Sequencer& sequences = host::Host::Current().Sequences();
    if (Tran_UIRoot && !sequences.IsRunning(_lineEffectsAhead)) {
        _lineEffectsAhead = sequences.Start(*Tran_UIRoot, PrepareLineEffects());
    }
    if (Tran_UIRoot && !_wordsAskedAhead && !sequences.IsRunning(_wordsAhead)) {
        _wordsAhead = sequences.Start(*Tran_UIRoot, LoadWordsAhead());
    }
}

void BoardModeUI::OnClose() {
    BoardModeUIBase::OnClose();
    // A move still gliding onto its cell is the player's and is resolved here, on the board,
    // so that what is saved and shown again is the board after it. What it leads to waits for
    // the board: its end is told when the board is shown again, a new colour's notice goes.
    _closing = true;
    SettlePlacements();
    _closing = false;
    CancelPendingSteps();
    RefreshObjPos();
}

std::optional<std::vector<uint32_t>> BoardModeUI::NotificationRegister() {
    return std::vector<uint32_t>{MessageID::UI_GAME_RESET, MessageID::UI_GAME_CHANGE_COLORMODE};
}

void BoardModeUI::NotificationHandle(uint32_t msgID, const host::Payload&) {
    if (msgID == MessageID::UI_GAME_RESET) {
        ResetGame();
    } else if (msgID == MessageID::UI_GAME_CHANGE_COLORMODE) {
        // The palette switched over this board: its rings take the new colours at once.
        RefreshColor();
        _currentColorMode = Data().GetColorMode();
    }
}

void BoardModeUI::ResetGame() {
    CancelPlacements();
    CancelPendingSteps();
    _reviveVideoShowing = false;
    RefreshObjPos();
    PlayerData& data = Data();
    // A record reached in the game being replaced is kept: only the result screen would have
    // stored it otherwise.
    if (_currentScore > MaxScore()) SetMaxScore(_currentScore);
    data.SetGameState(GamePlayState::Ready);
    _currentCombo = 1;
    _currentScore = 0;
    isHighScore = isPlayHighScore = false;
    _currentColorMode = data.GetColorMode();
    _currentBackSpaceCount = 3;
    data.SetBackSpacedCount(3);
    data.SetCurrentCombo(1);
    data.SetCurrentScore(0);
    StartModeGame();
    data.SetDieCount(0);
    RefreshExistingColor();
    for (ChessesItem* item : _mapsList) item->ClearChesses();
    for (DragBlock* block : _dragBlockItems) {
        block->SetUsed(false);
        block->ClearCom();
    }
    SpawnBlock(0);
    RefreshUIInfo();
    SetBackSpaceBtnEnable(false);
}

void BoardModeUI::RefreshExistingColor() {
    _existingColor.clear();
    const int count = CommonFunction::GetColorCountByScore(_currentScore);
    for (int i = 0; i < count; ++i) _existingColor.push_back(CommonFunction::GetColorByIndex(i));
}

void BoardModeUI::AddBoardColors() {
    for (ChessesItem* item : _mapsList) {
        for (uint8_t slot : item->CurrentData().Data()) {
            const int color = CommonFunction::GetColorByIndex(slot);
            if (std::find(_existingColor.begin(), _existingColor.end(), color) ==
                _existingColor.end()) {
                _existingColor.push_back(color);
            }
        }
    }
}

void BoardModeUI::RefreshColor() {
    for (ChessesItem* item : _mapsList) item->RefreshColor();
    for (DragBlock* block : _dragBlockItems) block->RefreshColor();
}

void BoardModeUI::RefreshUIInfo() {
    RefreshCombo(false);
    RefreshScore();
    RefreshMaxScore();
    SetBackSpaceNum();
    RefreshModeInfo();
}

void BoardModeUI::RefreshObjPos() {
    const auto place = [](host::Node* node, host::Vec2 at) {
        if (node) node->SetAnchoredPosition(at);
    };
    place(TopObj, {0, -707});
    place(BlockObj, _settings.blockPos);
    place(TopGlow, {0, 0});
    place(BottomGlow, {0, 0});
    place(LeftDecorate, {91, -47});
    place(RightDecorate, {-91, -47});
}

void BoardModeUI::RefreshBlockPos() {
    for (DragBlock* block : _dragBlockItems) block->ResetPos();
}

void BoardModeUI::RefeshUILayer() {
    for (host::Node* edge : {Gobj_Left, Gobj_Top, Gobj_Right, Gobj_bottom}) {
        if (edge) edge->SetLayer("Boundary");
    }
}
