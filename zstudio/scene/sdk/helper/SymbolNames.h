// A symbol's display name as a std::string: the attribute name the scene object
// manager gives it, else a draw state's name, else the symbol's text (see
// appendSymbolName).
//
//     const std::string name = ZStudio::symbolName(record.symbol);
#pragma once

#include <stdint.h>

#include <string>

#include "zsframework/AttributeNames.h"
#include "zutils/String.h"

namespace ZStudio {

inline std::string symbolName(uint32_t id)
{
    ZUtils::String text;
    return appendSymbolName(id, text);
}

} // namespace ZStudio
