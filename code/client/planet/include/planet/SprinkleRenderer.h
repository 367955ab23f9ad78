// The sprinkle renderer ("HV::CSprinkleRenderer"): a global renderer of the planet that
// scatters copies of a few meshes over every visible chunk. For each chunk it binds the
// chunk's instance map and draws each mesh instanced, once per texel of the map's
// width; the meshes' shaders place the copies from the map.
//
//     ZUtils::Ptr<HV::SprinkleRenderer> sprinkles(HV::kSprinkleRendererClass);
//     sprinkles->addModel(rock);
//     planet->addGlobalRenderer(sprinkles);
#pragma once

#include "planet/PlanetParts.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"

namespace ZScene {
class MeshData;
}

namespace HV {

class SprinkleRenderer : public Renderer {
public:
    Z_INTERFACE(SprinkleRenderer, Renderer, "{4F2C3106-D897-11DC-B7C8-A0B1C2D3E4F5}");

    // Meshes are kept in order, duplicates allowed; null is refused (kInvalidData).
    virtual ZUtils::Result addModel(ZScene::MeshData* mesh) = 0;
    // Removes the first entry of that mesh; kInvalidData when it is not held.
    virtual ZUtils::Result removeModel(ZScene::MeshData* mesh) = 0;
    // A new collector of every mesh in order.
    virtual ZUtils::Result getModels(ZUtils::UnknownCollector** out) = 0;
};

inline constexpr ZUtils::UUID kSprinkleRendererClass = ZUtils::UUID::literal("{4F2C3107-D897-11DC-B7C8-A0B1C2D3E4F5}");

// The draw device's instance count: how many copies an instanced draw makes.
inline constexpr uint32_t kInstanceCountState = 0x20059;

} // namespace HV
