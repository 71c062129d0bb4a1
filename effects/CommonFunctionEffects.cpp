#include "board/CommonFunction.h"
#include "host/Node.h"
#include "host/ParticleEmitter.h"

void CommonFunction::ChangeParticleSystemColor(host::Node& node, const host::Color& color) {
    for (host::ParticleEmitter* emitter :
         node.GetComponentsInChildren<host::ParticleEmitter>(true)) {
        emitter->SetStartColor(color);
    }
}
