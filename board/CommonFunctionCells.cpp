#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "host/Collider2D.h"
#include "host/Host.h"

ChessesItem* CommonFunction::GetCellAt(host::Vec2 world) {
    auto hit =
        host::Physics2D::Raycast(host::Host::Current().GetScene(), world, {0, 0}, 1000, {"UI"});
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->GetNode().GetComponent<ChessesItem>();
}
