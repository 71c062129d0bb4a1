// The board's cells: collected into the map by key, and found under a point.
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "host/runtime/Host.h"
#include "host/scene/Collider2D.h"

// Fills the key-to-cell map from a layout's children, inactive ones included, and finds the cell
// under a world point by asking the hit collider's node for its component.
std::vector<ChessesItem*> CommonFunction::CollectCells(host::Node& layout, int columns,
                                                       bool readyBeforeKey, CellMap& maps) {
    std::vector<ChessesItem*> added;
    for (ChessesItem* item : layout.GetComponentsInChildren<ChessesItem>(true)) {
        if (readyBeforeKey) item->InitCom();
        // With 5 columns, Column 2 in Row 3 gets key 2 + 3 x 5 = 17.
        const int key = item->Column + item->Row * columns;
        // The first cell in tree order keeps the key.
        if (maps.count(key)) {
            host::Host::Current().GetLog().Error("InitMap key is use key = " + std::to_string(key));
            continue;
        }
        maps[key] = item;
        if (!readyBeforeKey) item->InitCom();
        added.push_back(item);
    }
    return added;
}

ChessesItem* CommonFunction::GetCellAt(host::Vec2 world) {
    auto hit =
        host::Physics2D::Raycast(host::Host::Current().GetScene(), world, {0, 0}, 1000, {"UI"});
    // Empty space answers null, and so does a hit on a node without a cell component.
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->GetNode().GetComponent<ChessesItem>();
}
