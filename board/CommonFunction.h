// CommonFunction: the game's shared rules as static operations, grouped by subject.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/EliminateData.h"
#include "board/GameMode.h"
#include "board/RingColor.h"
#include "board/RingsData.h"
#include "host/assets/Asset.h"
#include "host/core/Callback.h"
#include "host/core/UrlOpening.h"
#include "host/motion/Sequence.h"
#include "host/scene/DrawList.h"
#include "host/scene/Node.h"
#include "persistence/EAppLanguage.h"

// Shared rules of the game, as static operations. Each group lives in the folder of its subject:
// the colour lookups in board/, the text, font and sprite lookups and the app links in ui/.
class CommonFunction {
  public:
    // Text, font and sprite lookups.
    static std::string GetConstString(uint32_t id, EAppLanguage language);
    static std::shared_ptr<const host::FontAsset> GetFontByLanguage(EAppLanguage language);
    static std::string GetModeNameByType(::GameMode mode, EAppLanguage language);
    static std::string GetSpriteNameByType(const std::string& name, EAppLanguage language);

    // The app's page in the store ("market://details?id=" + appid), handed to the machine's
    // program for such links; the outcome tells, at once or frames later, whether one opened it.
    static std::shared_ptr<host::UrlOpening> OpenAPPinMarket(const std::string& appid);
    // Leaves the app: the host quits at the end of the frame.
    static void ExitGame();

    // The board's cells by key (Column + Row x N).
    using CellMap = std::map<int, ChessesItem*>;

    // Elimination search: what a piece dropped on the cell `key` removes.
    static std::optional<EliminateData> CheckEliminateSitu(const ChessesItem& item);
    static std::vector<EliminateData> CheckEliminateAllDir(int MaxMapSize, const CellMap& maps,
                                                           int key, const RingsData& matchColor);
    // The same written into `result` (what it held is replaced): a caller that keeps its result
    // between searches reuses its storage, and a search that finds no line allocates nothing.
    static void CheckEliminateAllDir(int MaxMapSize, const CellMap& maps, int key,
                                     const RingsData& matchColor,
                                     std::vector<EliminateData>& result);
    static std::vector<EliminateData> CheckEliminateAllSides(int MaxMapSize, const CellMap& maps,
                                                             int key, const RingsData& matchColor);
    static void SerchDirLeft(Point pos, int MaxMapSize, const CellMap& maps, uint8_t color,
                             std::vector<ChessesItem*>& indexs);
    static void SerchDirRight(Point pos, int MaxMapSize, const CellMap& maps, uint8_t color,
                              std::vector<ChessesItem*>& indexs);
    static void SerchDirUp(Point pos, int MaxMapSize, const CellMap& maps, uint8_t color,
                           std::vector<ChessesItem*>& indexs);
    static void SerchDirDown(Point pos, int MaxMapSize, const CellMap& maps, uint8_t color,
                             std::vector<ChessesItem*>& indexs);
    static void SerchDirRightObliqueUp(Point pos, int MaxMapSize, const CellMap& maps,
                                       uint8_t color, std::vector<ChessesItem*>& indexs);
    static void SerchDirRightObliqueDown(Point pos, int MaxMapSize, const CellMap& maps,
                                         uint8_t color, std::vector<ChessesItem*>& indexs);
    static void SerchDirLeftObliqueUp(Point pos, int MaxMapSize, const CellMap& maps, uint8_t color,
                                      std::vector<ChessesItem*>& indexs);
    static void SerchDirLeftObliqueDown1(Point pos, int MaxMapSize, const CellMap& maps,
                                         uint8_t color, std::vector<ChessesItem*>& indexs);

    // The board's cell under `world` (a point query on the layer "UI"), or none: where a piece
    // dragged there lands.
    static ChessesItem* GetCellAt(host::Vec2 world);
    // Registers the cells found under `layout` in `maps` by key (Column + Row x `columns`) and
    // makes each ready (`InitCom`); one whose key is taken is logged and left out, though made
    // ready too when `readyBeforeKey`. Answers the cells registered, in tree order.
    static std::vector<ChessesItem*> CollectCells(host::Node& layout, int columns,
                                                  bool readyBeforeKey, CellMap& maps);

    // Piece generation, weighted by what the board can still take.
    static std::vector<RingsData> RandomRingsData(const CellMap& maps, int currentScore, int count,
                                                  int needRingCount);
    static int GetNullNumInMpas(const CellMap& maps);
    static int GetSmallRingsNumInMaps(const CellMap& maps);
    static int GetMiddleRingsNumInMaps(const CellMap& maps);
    static int GetBigRingsNumInMaps(const CellMap& maps);
    static int GetRandomIndex(float bigWeight, float middleWeight, float smallWeight);
    static std::vector<ChessesItem*> GetRandomIndexs(const std::vector<ChessesItem*>& dataList);

    // The revive's chain: each cell's self-explosion in turn, each waited for, then `callBack`.
    // A timed sequence on the entry component.
    static host::SequenceHandle PlayExplosionAnimation(
        const std::vector<ChessesItem*>& explosionItems, const host::Callback<>& callBack);

    // A copy of a template under `parent`: its layer, local position zero, no rotation, the
    // template's own scale. None without a template (or when the template is refused).
    static host::Node* InstantiateGameObject(const host::JsonAsset* templ, host::Node* parent);
    // The same with scale 1, answering the copy's component of type T (added when missing).
    template <class T>
    static T* InstantiateObject(const host::JsonAsset* templ, host::Node* parent);

    // Every particle effect on `node` and below it takes `color` as its start colour.
    static void ChangeParticleSystemColor(host::Node& node, const host::Color& color);

    // Colour lookups.
    static host::Color GetColorByRingsType(RingColor color);
    // The RingColor number of a palette index in the active palette (colour-blind or not).
    static int GetColorByIndex(int index);
    static host::Color GetColorByModeAndIndex(int index);
    static int GetColorCountByScore(int score);
    static int GetColorByScore(int score);
};

template <class T>
T* CommonFunction::InstantiateObject(const host::JsonAsset* templ, host::Node* parent) {
    host::Node* copy = InstantiateGameObject(templ, parent);
    if (!copy) return nullptr;
    copy->SetScale({1, 1});
    T* found = copy->GetComponent<T>();
    return found ? found : &copy->AddComponent<T>();
}
