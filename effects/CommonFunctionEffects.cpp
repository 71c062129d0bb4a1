// Effect helpers: particle colours, the chain of cell explosions, effect template copies.
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "host/scene/Node.h"
#include "host/scene/Template.h"
#include "host/widgets/ParticleEmitter.h"

// Helpers for board effects: recolouring every emitter found under a node, running cell explosions
// one after another, and copying an effect template into the scene. The explosion chain runs as a
// sequence on Main's node, so the call returns at once and the callback fires when the last wait
// is over.
void CommonFunction::ChangeParticleSystemColor(host::Node& node, const host::Color& color) {
    for (host::ParticleEmitter* emitter :
         node.GetComponentsInChildren<host::ParticleEmitter>(true)) {
        emitter->SetStartColor(color);
    }
}

namespace {
// Both parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after its first wait.
host::Sequence ExplosionChain(std::vector<ChessesItem*> cells, host::Callback<> callBack) {
    const float start = host::Host::Current().GetClock().Time();
    int index = 0;
    for (ChessesItem* cell : cells) {
        // Null cells are passed over without using up an index, so the remaining cells keep
        // consecutive places in the chain.
        if (!cell) continue;
        co_await host::WaitFor{
            cell->PlaySelfExplosionAnimation(ChessesItem::WaitInChain(start, index++))};
    }
    callBack();
}
}  // namespace

host::SequenceHandle CommonFunction::PlayExplosionAnimation(
    const std::vector<ChessesItem*>& explosionItems, const host::Callback<>& callBack) {
    Main* main = Main::Instance();
    // Without Main nothing is started and callBack is never called.
    if (!main) return {};
    return main->GetHost().Sequences().Start(main->GetNode(),
                                             ExplosionChain(explosionItems, callBack));
}

host::Node* CommonFunction::InstantiateGameObject(const host::JsonAsset* templ,
                                                  host::Node* parent) {
    if (!templ || !templ->Shape() || !parent) return nullptr;
    host::Host& h = host::Host::Current();
    // The template's copy lands under the parent at position zero, unturned, in its own scale.
    return host::InstantiateTemplate(*templ->Shape(), templ->Path() + ".json", *parent,
                                     h.Components(), h.GetLog());
}
