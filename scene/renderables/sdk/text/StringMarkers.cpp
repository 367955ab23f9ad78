/*
 * Replaces named markers in a text with strings from the string table, or with a visible message
 * when the name or table can't be found.
 */
#include "zscenerenderables/StringMarkers.h"

#include <string>

#include "zutils/StringTable.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

constexpr const char kOpen[] = "<!<";
constexpr const char kClose[] = ">!>";

std::string replacementFor(const std::string& name)
{
    ZUtils::CSymbolManager symbols;
    uint32_t id = symbols ? symbols->lookup(name.c_str()) : ZUtils::kSymbolInvalid;
    if (id != ZUtils::kSymbolInvalid) {
        ZUtils::CStringTable table;
        if (table)
            return table->getString(id);
    }
    return "Missing entry for string '" + name + "'";
}

} // namespace

ZUtils::String replaceStringMarkers(const char* utf8)
{
    std::string text(utf8 ? utf8 : "");
    for (size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at)) {
        size_t nameStart = at + sizeof(kOpen) - 1;
        size_t close = text.find(kClose, nameStart);
        // An unclosed marker ends the work and stays as text.
        if (close == std::string::npos)
            break;
        std::string replacement = replacementFor(text.substr(nameStart, close - nameStart));
        // A marker at 1 with a one-letter name has close at 5, so 7 characters go.
        text.replace(at, close + sizeof(kClose) - 1 - at, replacement);
        // Steps past the inserted text, so markers inside it aren't expanded.
        at += replacement.size();
    }
    return ZUtils::String(text.c_str());
}

} // namespace ZScene
