// The end-of-game rule, the spent tray and the top bar's texts every board screen shares.
#include "modes/BoardCommon.h"

#include "board/ChessesItem.h"
#include "frame/SoundManager.h"

namespace BoardCommon {

bool NoPieceFits(const std::vector<DragBlock*>& pieces, const CommonFunction::CellMap& cells) {
    for (DragBlock* block : pieces) {
        if (block->Used()) continue;
        for (const auto& [key, item] : cells) {
            if (item->CheckCanPutOn(block->Data())) return false;
        }
    }
    return true;
}

bool TraySpent(const std::vector<DragBlock*>& pieces) {
    for (DragBlock* block : pieces) {
        if (!block->Used()) return false;
    }
    return true;
}

std::string ComboText(int combo) {
    std::string text = "X";
    text += std::to_string(combo);  // not "X" + ...: GCC 12 at -O2 warns of a false overlap
    return text;
}

void ShowScore(host::TextWidget* text, int score) {
    if (text) text->SetText(std::to_string(score));
}

void VibrateForElimination() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Vibrate(SoundManager::kEliminationVibrationMs);
    }
}

}  // namespace BoardCommon
