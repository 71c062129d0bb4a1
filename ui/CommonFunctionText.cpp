// CommonFunction's texts by language: constant strings, the font, mode names, sprite names.
#include "board/CommonFunction.h"
#include "frame/ConfigManager.h"
#include "frame/GlobalConst.h"
#include "frame/ResourceManager.h"
#include "persistence/ModeFacts.h"

namespace {
// A template so that one lookup serves both language tables. A table that is not loaded and an
// unknown id both give an empty string, so callers cannot tell either from a blank text.
template <class Table>
std::string ContentOf(const std::shared_ptr<Table>& table, uint32_t id) {
    if (!table) return {};
    const auto* row = table->GetData(id);
    return row ? row->Content : std::string();
}
}  // namespace

// Any language but Chinese reads the default table. An id missing from the Chinese table gives an
// empty string, with no fallback to the other one.
std::string CommonFunction::GetConstString(uint32_t id, EAppLanguage language) {
    ConfigManager& config = ConfigManager::Instance();
    return language == EAppLanguage::Chinese ? ContentOf(config.ConstStringDataCN, id)
                                             : ContentOf(config.ConstStringData, id);
}

std::shared_ptr<const host::FontAsset> CommonFunction::GetFontByLanguage(EAppLanguage language) {
    return ResourceManager::Instance()->LoadFont(language == EAppLanguage::Chinese
                                                     ? GlobalConst::CHINESEFONTNAME
                                                     : GlobalConst::ENGLISHFONTNAME);
}

std::string CommonFunction::GetModeNameByType(::GameMode mode, EAppLanguage language) {
    const ModeFacts& facts = ModeFacts::BoardOf(mode);
    return GetConstString(facts.nameId, language);
}

// For example, "Title" becomes "Title_CN" in Chinese and stays "Title" otherwise; whether such a
// sprite exists is not checked.
std::string CommonFunction::GetSpriteNameByType(const std::string& name, EAppLanguage language) {
    return language == EAppLanguage::Chinese ? name + "_CN" : name;
}
