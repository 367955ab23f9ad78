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
//   draw-device scale maker     a chunk's map shrunk on the draw device by a whole
//                               factor that the planet manager's tessellation chooses
//   normal map maker            the chunk's normal map drawn from its height map
//   noise map maker             procedural noise drawn at level 0, and at every finer
//                               level the parent's map enlarged with detail noise added
//   water map maker             the chunk's water map drawn from its material type map
//   map compressor              a chunk's normal or colour map compressed into DXT5
//                               blocks on the draw device
//   instance map maker          256 object instances scattered over a chunk
//   building loader             the buildings standing on a chunk, from its building
//                               database or its nearest ancestor's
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
    Z_INTERFACE(GPUColourModifierMakerAsset, GPUDetailModifierMakerAsset, "{77A184B6-063D-11E1-B250-90FBA6984601}");
    // kFailure (nothing changes) when the index holds a source already; else 0.
    virtual ZUtils::Result setSource(uint32_t index, const AssetId& source) = 0;
};

// The road surface's material type and the edge and centre markings of a maker that
// draws roads into a material type map, over the maker's interface `Base`.
template <class Base>
class RoadTypeMarkings : public Base {
public:
    Z_INTERFACE_WITHOUT_ID(RoadTypeMarkings, Base);
    // Each setter stores and marks the maker modified only when a value differs; 0.
    virtual ZUtils::Result setRoadTypeID(uint8_t type) = 0;
    virtual uint8_t getRoadTypeID() = 0;
    virtual ZUtils::Result setEdgeMarking(uint8_t type, float width, float offset, bool doubleLine) = 0;
    virtual ZUtils::Result getEdgeMarking(uint8_t* type, float* width, float* offset, bool* doubleLine) = 0;
    virtual ZUtils::Result setCentreMarking(uint8_t type, float width, float length, float spacing) = 0;
    virtual ZUtils::Result getCentreMarking(uint8_t* type, float* width, float* length, float* spacing) = 0;
};

// Draws the chunk's roads, with their markings, into a material type map made as the
// extrapolator makes it, in the chunks it modifies while roads are shown.
class GPUTypeModifierMakerAsset : public RoadTypeMarkings<GPUDetailModifierMakerAsset> {
public:
    Z_INTERFACE(GPUTypeModifierMakerAsset, RoadTypeMarkings<GPUDetailModifierMakerAsset>,
                "{77A184B7-063D-11E1-B250-90FBA6984601}");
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
    Z_INTERFACE(OneToOneMakerAsset, AssetMaker, "{604B918E-8478-11DB-8F00-000FEA25C2F5}");
    // The source asset's name and category; 0.
    virtual ZUtils::Result setSource(uint32_t name, uint32_t category) = 0;
    // The destination asset's name and category, its texture class and pixel format
    // (none: the source's); 0.
    virtual ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                          ZImageTools::PixelFormat* format) = 0;
};

// A one-to-one maker compressing a chunk's normal map (texture type 0) or colour map
// (any other type) into DXT5 on the draw device: the destination is a compressed video
// render texture in the destination's block-compressed format (the texture class given
// is not used) whose blocks are drawn in the prestructured format, a texel a block.
// The normal map's blocks hold its colour and alpha; the colour map's hold it as YCoCg
// (the luma in alpha, the block-scaled chroma in red and green, the scale in blue).
// With the planet manager's compressed maps off, the source map is handed on as it is.
// The setters store and mark the maker modified, the type and the format only when
// they differ.
class MapCompressorAsset : public OneToOneMakerAsset {
public:
    Z_INTERFACE(MapCompressorAsset, OneToOneMakerAsset, "{05C7EABB-4A47-11E0-A771-90FBA6984601}");
    virtual ZUtils::Result setTextureType(uint32_t type) = 0;
    virtual uint32_t getTextureType() = 0;
    virtual ZUtils::Result setPrestructuredFormat(ZImageTools::PixelFormat* format) = 0;
    // The format with a reference; 0x80000000 when none is set.
    virtual ZUtils::Result getPrestructuredFormat(ZImageTools::PixelFormat** format) = 0;
};

// A one-to-one maker whose texels pass through a 4 x 4 matrix (each texel a row vector
// with w = 1; the identity passes them unchanged, alpha included).
class CopyTransformMakerAsset : public OneToOneMakerAsset {
public:
    Z_INTERFACE(CopyTransformMakerAsset, OneToOneMakerAsset, "{604B918F-8478-11DB-8F00-000FEA25C2F5}");
    virtual ZUtils::Result setTransform(const ZMath::Matrix4f& transform) = 0;
};

// A maker drawing one map of a chunk from source maps of the same chunk, found by
// their index.
class DetailAssetMaker : public AssetMaker {
public:
    Z_INTERFACE(DetailAssetMaker, AssetMaker, "{23126CF5-DAE1-11E0-B250-90FBA6984601}");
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
    Z_INTERFACE(DetailAssetModifier, DetailAssetMaker, "{471AE7CC-DF7D-11E0-B250-90FBA6984601}");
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
class DetailRoadTypeModifierAsset : public RoadTypeMarkings<DetailAssetModifier> {
public:
    Z_INTERFACE(DetailRoadTypeModifierAsset, RoadTypeMarkings<DetailAssetModifier>,
                "{7C398D33-DD16-11E0-B250-90FBA6984601}");
};

// Sources 0 to 2: the colour map, the material type map and the height map; 3 to 6
// are bound as they are configured.
class DetailColourMakerAsset : public DetailAssetMaker {
public:
    Z_INTERFACE(DetailColourMakerAsset, DetailAssetMaker, "{52AE85A5-8061-11E0-B250-90FBA6984601}");
};

// The maker of a chunk's normal map from its height map, drawn on the draw device.
// Made with the height map (HV::HeightMap in HV::ChunkMaps) as its source, the normal
// map (HV::NormalMap in HV::ChunkMaps) as its destination, in RGBA8, at the source's
// extent. Normals are stored as 0.5 n + 0.5: above the texture-space level in the
// frame of the chunk's texture group, from there on in the chunk's texture space
// (x and y along the map's axes, z up).
class NormalMapMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(NormalMapMakerAsset, AssetMaker, "{71122564-8467-11DB-88F7-00508DE5EA5D}");
    // The height map's name and category; 0.
    virtual ZUtils::Result setSource(uint32_t name, uint32_t category) = 0;
    // The normal map's name, category and pixel format; 0.
    virtual ZUtils::Result setDestination(uint32_t name, uint32_t category, ZImageTools::PixelFormat* format) = 0;
};

// The maker of a chunk's procedural noise map, drawn on the draw device: at level 0
// four octaves of gradient noise of the chunk's directions (each channel its own
// field), 0.5 + 0.25 x the sum of amplitude x noise(direction x frequency); at every
// finer level the parent's map of the same name, the chunk's quarter enlarged, plus
// four octaves of detail: detail amplitude x detail scale x 2^-level x
// noise(direction x detail frequency x 2^(level - 1)). Maps are made down to the
// maximum level only. Octave setters and getters take octave 0 to 3; another index is
// refused with kInvalidData (a getter then gives 0). Setters mark the maker modified
// only when a value changes; 0.
class GPUNoiseMapMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(GPUNoiseMapMakerAsset, AssetMaker, "{13096623-9B5A-11E0-B250-90FBA6984601}");
    virtual ZUtils::Result setAmplitude(float value, uint32_t octave) = 0;
    virtual float getAmplitude(uint32_t octave) = 0;
    virtual ZUtils::Result setFrequency(float value, uint32_t octave) = 0;
    virtual float getFrequency(uint32_t octave) = 0;
    // The map's name and category, its extent (0 x 0: the parent's; level 0 needs one)
    // and pixel format.
    virtual ZUtils::Result setDestination(uint32_t name, uint32_t category, uint32_t width, uint32_t height,
                                          ZImageTools::PixelFormat* format) = 0;
    virtual ZUtils::Result setDetailAmplitude(float value, uint32_t octave) = 0;
    virtual float getDetailAmplitude(uint32_t octave) = 0;
    virtual ZUtils::Result setDetailFrequency(float value, uint32_t octave) = 0;
    virtual float getDetailFrequency(uint32_t octave) = 0;
    virtual ZUtils::Result setDetailScale(float value, uint32_t octave) = 0;
    virtual float getDetailScale(uint32_t octave) = 0;
    // 256 texels each: the permutation in red (0 to 255 as 0 to 1) and unit gradients
    // in red, green and blue (-1 to 1 as 0 to 1).
    virtual ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) = 0;
    virtual ZUtils::Result setMaxLevel(uint32_t level) = 0;
    virtual uint32_t getMaxLevel() = 0;
};

// A one-to-one maker drawing a chunk's water map from its material type map on the
// draw device, into a texture of the destination's class (one in video memory; any
// other class fails). Texels of material type 0 (red 0) are water: the map holds 1
// there and 0 elsewhere, in every channel.
class WaterMapMakerAsset : public OneToOneMakerAsset {
public:
    Z_INTERFACE(WaterMapMakerAsset, OneToOneMakerAsset, "{198BCCC9-37F9-11DE-848B-001FD0ADE7EE}");
};

// The maker of a chunk's buildings: a collector of the HV::PlanetBuilding objects of
// the chunk's building database ("root:/data/" + the data name template filled with
// the key's group, level, x and y; four integer conversions, the name staying inside
// the data folder), or of its nearest ancestor's above level 0 that lie in the chunk's
// part of it. Only chunks of texture group 4 from level 6 on have buildings (kFalse
// and an empty collector for others). Setters store and mark the maker modified only
// when a value differs; 0. A template that is not such a format is refused with
// kInvalidData.
class PlanetBuildingLoader : public AssetMaker {
public:
    Z_INTERFACE(PlanetBuildingLoader, AssetMaker, "{60E6FDA4-F40A-11E0-B250-90FBA6984601}");
    virtual uint32_t getDestinationName() = 0;
    virtual ZUtils::Result setDestinationName(uint32_t name) = 0;
    virtual uint32_t getDestinationCategory() = 0;
    virtual ZUtils::Result setDestinationCategory(uint32_t category) = 0;
    virtual ZUtils::Result setDataNameTemplate(const char* text) = 0;
    virtual const char* getDataNameTemplate() = 0;
};

// The maker of a chunk's instance map: 256 instances at pseudo-random points of the
// chunk (the same for the same key), each standing on the chunk's height map (heights
// as fractions of the planet's displacement range), its up axis along the planet's
// radius and a uniform scale in [250, 1000). The map is a video texture of four floats
// a texel, 256 wide and 4 high: column i holds row r of the transpose of instance i's
// matrix (rows B s, U s, T s and the position with w 1) in texel (i, r).
class InstanceMapMakerAsset : public AssetMaker {
public:
    Z_INTERFACE(InstanceMapMakerAsset, AssetMaker, "{0ADED4FD-D578-11DC-B7C8-A0B1C2D3E4F5}");
    // The height map's name and category; 0 (the maker is not marked modified).
    virtual ZUtils::Result setHeightMap(uint32_t name, uint32_t category) = 0;
    // The instance map's name and category; 0 (not marked modified either).
    virtual ZUtils::Result setDestination(uint32_t name, uint32_t category) = 0;
};

// A one-to-one maker shrinking a chunk's map on the draw device by 16 (tessellation up
// to 5), 8 (tessellation 6) or 4 (above): every destination texel is the mean of its
// block of source texels; the destination is a render texture whatever class is given,
// of the source's extent divided by the factor, and keeps the source's height range.
class GPUScaleTransformMakerAsset : public OneToOneMakerAsset {
public:
    Z_INTERFACE(GPUScaleTransformMakerAsset, OneToOneMakerAsset, "{19C009D6-957A-11DE-8747-474747474747}");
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
inline constexpr ZUtils::UUID kGPUScaleTransformMakerAssetClass =
    ZUtils::UUID::literal("{2DEAD986-957A-11DE-8747-474747474747}");
inline constexpr ZUtils::UUID kNormalMapMakerAssetClass =
    ZUtils::UUID::literal("{71122565-8467-11DB-88F7-00508DE5EA5D}");
inline constexpr ZUtils::UUID kInstanceMapMakerAssetClass =
    ZUtils::UUID::literal("{0ADED4FE-D578-11DC-B7C8-A0B1C2D3E4F5}");
inline constexpr ZUtils::UUID kPlanetBuildingLoaderClass =
    ZUtils::UUID::literal("{60E6FDA5-F40A-11E0-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kWaterMapMakerAssetClass =
    ZUtils::UUID::literal("{C149B1C9-37F9-11DE-848B-001FD0ADE7EE}");
inline constexpr ZUtils::UUID kMapCompressorAssetClass =
    ZUtils::UUID::literal("{05C7EABC-4A47-11E0-A771-90FBA6984601}");
inline constexpr ZUtils::UUID kGPUNoiseMapMakerAssetClass =
    ZUtils::UUID::literal("{13096624-9B5A-11E0-B250-90FBA6984601}");

} // namespace HV
