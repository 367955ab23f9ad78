// The table of user-defined draw states a shader profile carries: one description per
// (symbol, slot) key, kept in key order, and its stored form (the group "userStates").
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zrender/Shader.h"

namespace ZIO {
class Codec;
}

namespace ZRender {

// One user state: its type (1 bool, 2 integer, 3 float, 4 Vec4f, 5 matrix, 6 Vec4i),
// a text, the default and, for the integer, float, Vec4f and Vec4i types, the range.
// Integers and floats use the first component of their vector.
struct UserStateDescription {
    uint32_t type = 0;
    std::string description;
    bool defaultBool = false;
    ZMath::Vec4<int32_t> integers[3] = {}; // default, minimum, maximum
    ZMath::Vec4f floats[3] = {};           // default, minimum, maximum
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
};

using UserStateTable = std::map<SymbolSlotKey, UserStateDescription>;

// Codes the table as the group "userStates": "size", then per entry "symbol" (by its
// text), "slot", "type", "description" and the values of its type. Reading replaces
// the table; an entry that cannot be read is skipped.
ZUtils::Result persistUserStates(ZIO::Codec* codec, UserStateTable& table);

} // namespace ZRender
