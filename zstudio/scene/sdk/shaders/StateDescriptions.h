// How the state block's page shows each draw state: an attribute description per
// state (its name, value description and value type code: 1 bool, 4 int, 6 float,
// 13 four floats, 15 matrix). The state block's handler holds the descriptions of the
// 22 states that need an editor of their own (comparison functions, blend factors,
// stencil operations, combine functions, colours) as its plug-in items; every other
// standard state gets one made from the draw-state describer's type and limits.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/AttrDesc.h"
#include "zutils/Ptr.h"

namespace ZStudio {

inline constexpr int32_t kBoolStateType = 1;
inline constexpr int32_t kIntStateType = 4;
inline constexpr int32_t kFloatStateType = 6;
inline constexpr int32_t kVec4StateType = 13;
inline constexpr int32_t kMatrixStateType = 15;

// The 22 descriptions, in their order of creation.
std::vector<ZUtils::Ptr<AttrDesc>> makeSpecialStateDescs();

// The description of the state: the state block handler's item for it, else one made
// from the describer ("zstudio:draw:state:" and the state's name as key); null for a
// state the describer does not know.
ZUtils::Ptr<AttrDesc> stateAttrDesc(uint32_t id);

// The describer's type of a standard state as a type code (0 for another state).
int32_t stateTypeCode(uint32_t describerType);

// The symbol's text ("ZDraw::StateDepthTest"); "<unknown>" when it is not bound.
const char* symbolText(uint32_t id);

} // namespace ZStudio
