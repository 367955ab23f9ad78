// The texts under which the editors show the fields of mesh and vertex data: an
// element type's name and component count, a semantic's name and one component's name
// ("x" of a Vec3f, "a" of a Color4b: a packed colour is shown alpha first). Every text
// lives as long as the program; an unknown number is logged to the editors' log.
//
//     const char* name = nullptr;
//     uint32_t components = 0;
//     ZStudio::fieldTypeInfo(ZScene::kElementVec3f, &name, &components); // "Vec3f", 3
//     ZStudio::fieldSemanticName(ZScene::kSemanticFog);                 // "Fog"
#pragma once

#include <stdint.h>

namespace ZStudio {

// "unknown" and 0 components for a type without a name; either output may be null.
// Nothing is logged.
void fieldTypeInfo(uint32_t type, const char** name, uint32_t* components);

// "unknown" (and a warning) for a semantic without a name; never null.
const char* fieldSemanticName(uint32_t semantic);

// Null for a Float, whose one component has no name; "#ERR" (and an error) for a
// component the type lacks; null (and a warning) for an unknown type.
const char* fieldComponentName(uint32_t type, uint32_t component);

} // namespace ZStudio
