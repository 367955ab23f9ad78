// The planet's data creators: asset makers that the chunk assets list, each making one
// kind of map of a chunk when a consumer asks for it.
//   clip unpack maker           the chunk's clip unpacked into a texture
//   clip-unpack extrapolator    the chunk's own clip when it has one, else an
//                               ancestor's map scaled up on the draw device
//   height modifier             the chunk's height map: its own clip, the planet's
//                               fractal heights at level 0, or an ancestor's map
//                               extrapolated, with its height range and noise
//   copy transform maker        a chunk's map copied texel by texel, through a colour
//                               matrix when one is set
//   scale transform maker       a chunk's map resized on the processor by the planet
//                               manager's map scale
//   detail colour maker         a chunk's detail colour drawn from its colour, type and
//                               height maps with the planet's detail materials
//   colour modifier             the extrapolator's colour map with the detail colour
//                               blended over it in the chunks it modifies
//   type modifier               the extrapolator's material type map with the chunk's
//                               roads drawn into it in the chunks it modifies
//   road height modifier        the chunk's roads blended into its height map
//   road type modifier          the chunk's roads drawn into its material type map
//
//     ZUtils::Ptr<HV::ClipUnpackMakerAsset> maker(HV::kClipUnpackMakerAssetClass);
//     maker->setStore(heights);                   // files under the store's name
//     maker->setDestination(category, HV::kSystemTextureClass, format);
//     chunkAsset->addMaker(maker.get());
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "task/Asset.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Matrix.h"
#include "zrender/Texture.h"
#include "zutils/UUID.h"

namespace HV {

// The identity of a chunk asset within its chunk: a name and a category symbol.
struct AssetId {
    uint32_t name = 0;
    uint32_t category = 0;

    bool operator==(const AssetId&) const = default;
};

class ClipUnpackMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(ClipUnpackMakerAsset, AssetMaker, "{66B80BA4-83C6-11DB-8F00-000FEA25C2F5}");
    // The asset is filed under the store's name from now on; 0.
    virtual ZUtils::Result setStore(ClipStore* store) = 0;
    virtual ZUtils::Result setDestination(uint32_t category, const ZUtils::UUID& textureClass,
                                          ZImageTools::PixelFormat* format) = 0;
};

class GPUClipUnpackExtrapolatorMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(GPUClipUnpackExtrapolatorMakerAsset, AssetMaker, "{D708447C-0079-11E1-B250-90FBA6984601}");
    virtual ZUtils::Result setClipStore(ClipStore* store) = 0;
    virtual ZUtils::Result setNoiseAmplitude(float amplitude) = 0;
    virtual float getNoiseAmplitude() = 0;
    virtual ZUtils::Result setNoiseFrequency(float frequency) = 0;
    virtual float getNoiseFrequency() = 0;
    virtual ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) = 0;
    // The data type selects the first-extrapolated list, the texture cache's per-type
    // cache and the drawing (0 a scaled copy, 1 procedural detail).
    virtual ZUtils::Result setDestination(uint32_t name, uint32_t category, uint32_t dataType,
                                          const ZUtils::UUID& textureClass, ZImageTools::PixelFormat* format) = 0;
};

// A maker whose detail (roads) is drawn only into the chunks of its modify list.
class GPUDetailModifierMakerAsset : public GPUClipUnpackExtrapolatorMakerAsset {
public:
    Z_INTERFACE(GPUDetailModifierMakerAsset, GPUClipUnpackExtrapolatorMakerAsset,
                "{77A184B4-063D-11E1-B250-90FBA6984601}");
    // Adds the key unless it is listed; 0.
    virtual ZUtils::Result addModifyChunk(const ChunkKey& key) = 0;
    virtual bool isChunkModified(const ChunkKey& key) = 0;
};

// Blends the planet's detail colour over a chunk's colour map, chosen per texel by the
// chunk's material type map (source 0) and height map (source 1).
class GPUColourModifierMakerAsset : public GPUDetailModifierMakerAsset {
public:
    Z_INTERFACE(GPUColourModifierMakerAsset, GPUDetailModifierMakerAsset, "{18538FB1-B082-4A0D-9E21-52DFA879AFA0}");
    // kFailure (nothing changes) when the index holds a source already; else 0.
    virtual ZUtils::Result setSource(uint32_t index, const AssetId& source) = 0;
};

// Draws the chunk's roads, with their markings, into a material type map made as the
// extrapolator makes it, in the chunks it modifies while roads are shown.
class GPUTypeModifierMakerAsset : public GPUDetailModifierMakerAsset {
public:
    Z_INTERFACE(GPUTypeModifierMakerAsset, GPUDetailModifierMakerAsset, "{6C2E9A41-5B7D-4F0E-A3C8-1D94E7B2F605}");
    // Each setter stores and marks the maker modified only when a value differs; 0.
    virtual ZUtils::Result setRoadTypeID(uint8_t type) = 0;
    virtual uint8_t getRoadTypeID() = 0;
    virtual ZUtils::Result setEdgeMarking(uint8_t type, float width, float offset, bool doubleLine) = 0;
    virtual ZUtils::Result getEdgeMarking(uint8_t* type, float* width, float* offset, bool* doubleLine) = 0;
    virtual ZUtils::Result setCentreMarking(uint8_t type, float width, float length, float spacing) = 0;
    virtual ZUtils::Result getCentreMarking(uint8_t* type, float* width, float* length, float* spacing) = 0;
};

class GPUHeightModifierMakerAsset : public GPUDetailModifierMakerAsset {
public:
    Z_INTERFACE(GPUHeightModifierMakerAsset, GPUDetailModifierMakerAsset, "{1ED083C0-0BAB-11E1-B250-90FBA6984601}");
    // With it clear no roads are drawn; 0.
    virtual ZUtils::Result setProcessDetail(bool process) = 0;
    virtual bool getProcessDetail() = 0;
};

// A maker of one map of a chunk from one other map of the same chunk.
class OneToOneMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(OneToOneMakerAsset, AssetMaker, "{8243D3A1-E17E-4D6B-BA96-33B9C58EE459}");
    // The source asset's name and category; 0.
    virtual ZUtils::Result setSource(uint32_t name, uint32_t category) = 0;
    // The destination asset's name and category, its texture class and pixel format
    // (none: the source's); 0.
    virtual ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                          ZImageTools::PixelFormat* format) = 0;
};

// A one-to-one maker whose texels pass through a 4 x 4 matrix (each texel a row vector
// with w = 1; the identity passes them unchanged, alpha included).
class CopyTransformMakerAsset : public OneToOneMakerAsset {
public:
    Z_INTERFACE(CopyTransformMakerAsset, OneToOneMakerAsset, "{0EC1FF8D-5FE0-4929-ACC7-128225C501FD}");
    virtual ZUtils::Result setTransform(const ZMath::Matrix4f& transform) = 0;
};

// A maker drawing one map of a chunk from source maps of the same chunk, found by
// their index.
class DetailAssetMaker : public AssetMaker {
public:
    Z_INTERFACE(DetailAssetMaker, AssetMaker, "{B2ABE65E-B1DB-45CB-B0B5-20757FBAEFF3}");
    // Adds or replaces the source under the index; 0.
    virtual ZUtils::Result setSource(uint32_t index, const AssetId& source) = 0;
    // The destination, its pixel format and extent (none and 0 x 0: those of the
    // first source); 0.
    virtual ZUtils::Result setDestination(const AssetId& destination, ZImageTools::PixelFormat* format, uint32_t width,
                                          uint32_t height) = 0;
    virtual ZUtils::Result setDestinationId(const AssetId& destination) = 0;
};

// A detail maker that draws into the map of another asset of the chunk (the
// destination source) and hands that same map on as its destination.
class DetailAssetModifier : public DetailAssetMaker {
public:
    Z_INTERFACE(DetailAssetModifier, DetailAssetMaker, "{3F1C2B7E-8D4A-4E61-9B2C-5A7D0E9F1C36}");
    // The map of `source` is modified and handed on as `destination`; 0, kFalse when
    // neither changes.
    virtual ZUtils::Result setDestinationIds(const AssetId& source, const AssetId& destination) = 0;
};

// Blends the chunk's roads into a height map.
class DetailRoadHeightModifierAsset : public DetailAssetModifier {
public:
    Z_INTERFACE(DetailRoadHeightModifierAsset, DetailAssetModifier, "{26BF8392-DAE0-11E0-B250-90FBA6984601}");
};

// Draws the chunk's roads into a material type map: the road surface's type, with edge
// and centre markings.
class DetailRoadTypeModifierAsset : public DetailAssetModifier {
public:
    Z_INTERFACE(DetailRoadTypeModifierAsset, DetailAssetModifier, "{7C398D33-DD16-11E0-B250-90FBA6984601}");
    // Each setter stores and marks the maker modified only when a value differs; 0.
    virtual ZUtils::Result setRoadTypeID(uint8_t type) = 0;
    virtual uint8_t getRoadTypeID() = 0;
    virtual ZUtils::Result setEdgeMarking(uint8_t type, float width, float offset, bool doubleLine) = 0;
    virtual ZUtils::Result getEdgeMarking(uint8_t* type, float* width, float* offset, bool* doubleLine) = 0;
    virtual ZUtils::Result setCentreMarking(uint8_t type, float width, float length, float spacing) = 0;
    virtual ZUtils::Result getCentreMarking(uint8_t* type, float* width, float* length, float* spacing) = 0;
};

// Sources 0 to 2: the colour map, the material type map and the height map; 3 to 6
// are bound as they are configured.
class DetailColourMakerAsset : public DetailAssetMaker {
public:
    Z_INTERFACE(DetailColourMakerAsset, DetailAssetMaker, "{E98559D0-D037-4E77-8CEC-E586EBF5CD45}");
};

inline constexpr ZUtils::UUID kClipUnpackMakerAssetClass =
    ZUtils::UUID::literal("{F0AEDFF0-83C5-11DB-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kGPUClipUnpackExtrapolatorMakerAssetClass =
    ZUtils::UUID::literal("{D708447D-0079-11E1-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kGPUHeightModifierMakerAssetClass =
    ZUtils::UUID::literal("{1ED083C1-0BAB-11E1-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kCopyTransformMakerAssetClass =
    ZUtils::UUID::literal("{6BED6AA8-8478-11DB-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kScaleTransformMakerAssetClass =
    ZUtils::UUID::literal("{DC440067-70FC-11DC-B7C7-A0B1C2D3E4F5}");
inline constexpr ZUtils::UUID kGPUColourModifierMakerAssetClass =
    ZUtils::UUID::literal("{77A184B5-063D-11E1-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kDetailRoadHeightModifierAssetClass =
    ZUtils::UUID::literal("{26BF8393-DAE0-11E0-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kDetailRoadTypeModifierAssetClass =
    ZUtils::UUID::literal("{7C398D34-DD16-11E0-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kGPUTypeModifierMakerAssetClass =
    ZUtils::UUID::literal("{77A184B8-063D-11E1-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kDetailColourMakerAssetClass =
    ZUtils::UUID::literal("{52AE85A6-8061-11E0-B250-90FBA6984601}");

} // namespace HV
