// Reading a string row's ID and Content from its table (ConfigDataBase.h).
#include "frame/ConfigDataBase.h"

#include "frame/ConfigParse.h"

void StringRow::DeserializeMember() {
    Content = ConfigParse::ReplaceNewLineSymbol(Content);
}

bool StringRow::ReadMembers(const host::Json& row, std::string& error) {
    const host::Json& id = row.Get("ID");
    const host::Json& content = row.Get("Content");
    // The range is checked before the cast to 32 bits, where 4294967296 would wrap to 0 and pass
    // as another row's key.
    if (!id.IsInteger() || id.AsInt() < 0 || id.AsInt() > 0xFFFFFFFFLL) {
        error = "\"ID\" must be a whole number from 0 to 4294967295";
        return false;
    }
    if (!content.IsString()) {
        error = "\"Content\" must be a string";
        return false;
    }
    // Assigned only after both checks, so a refused row keeps its old members.
    ID = static_cast<uint32_t>(id.AsInt());
    Content = content.AsString();
    return true;
}
