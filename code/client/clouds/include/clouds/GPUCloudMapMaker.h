// The GPU cloud-map maker: one of the planet's asset makers, filing a chunk asset under
// its destination for every chunk the planet makes. The asset's task makes the chunk's
// cloud map: a level-0 chunk's map is its texture group's base map itself (a stored clip
// of the group's level-0 chunk unpacked, with a clip store; the cloud layer's generated
// map otherwise); a deeper chunk's is its rectangle of the base map drawn on the draw
// device into a texture of its own, with the data creators' "cloud-upscale" (detail
// noise added) or, for clip maps, "cloud-upscale-nonoise".
//
//     ZUtils::Ptr<HV::GPUCloudMapMakerAsset> maker(HV::kGPUCloudMapMakerClass);
//     maker->setDestination({HV::kCloudHeightMap, HV::kChunkMapsCategory},
//                           HV::kVideoRenderTextureClass, r16);
//     maker->makeAsset(chunkRuntime);
#pragma once

#include <stdint.h>

#include <utility>

#include "planet/PlanetParts.h"
#include "task/Asset.h"
#include "zimagetools/ImageTools.h"
#include "zutils/UUID.h"

namespace HV {

class GPUCloudMapMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(GPUCloudMapMakerAsset, AssetMaker, "{8C03FAA5-5627-11E1-B251-90FBA6984601}");

    // Both mark the stored maker modified unless every value equals the held one; 0.
    virtual ZUtils::Result setClipStore(ClipStore* store) = 0;
    // The destination's name and category, the class of the chunks' map textures and
    // their pixel format (also that of unpacked clips).
    virtual ZUtils::Result setDestination(std::pair<uint32_t, uint32_t> nameAndCategory,
                                          const ZUtils::UUID& textureClass, ZImageTools::PixelFormat* format) = 0;
};

inline constexpr ZUtils::UUID kGPUCloudMapMakerClass = ZUtils::UUID::literal("{8C03FAA6-5627-11E1-B251-90FBA6984601}");

} // namespace HV
