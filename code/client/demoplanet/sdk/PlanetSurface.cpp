#include "demoplanet/PlanetSurface.h"

#include "demoplanet/DemoPlanetClips.h"
#include "planet/ChunkAssets.h"
#include "planet/DataCreators.h"
#include "planet/FixedSymbols.h"
#include "planet/HalvoranRenderer.h"
#include "planet/PlanetParts.h"
#include "planet/Texture.h"
#include "zimagetools/ImageTools.h"
#include "zrender/ProfileShaderClass.h"
#include "zutils/Symbol.h"

namespace DemoPlanet {

namespace {

// The fractal heights' seed and number of planes: few enough that the ten level-0
// maps are made within the first frames. With so few planes the seed decides how
// much ground lies below the sea level halfway up the height range: with this one
// about half of it, and the sea covers much of the side the camera descends to.
constexpr uint32_t kFractalSeed = 4;
constexpr uint32_t kFractalIterations = 64;
// What the height modifier files its maps under in the texture cache.
constexpr uint32_t kHeightDataType = 2;

// The chunk asset's makers: the colour clips unpacked into the chunks' colour maps,
// the planet's fractal heights at level 0 extrapolated into every deeper chunk's height
// map, and the normal maps drawn from those heights.
bool addSurfaceMakers(HV::ClipChunkAsset* asset, HV::ClipStore* colourClips)
{
    ZUtils::Ptr<HV::ClipUnpackMakerAsset> colours(HV::kClipUnpackMakerAssetClass);
    ZUtils::Ptr<HV::GPUHeightModifierMakerAsset> heights(HV::kGPUHeightModifierMakerAssetClass);
    ZUtils::Ptr<HV::NormalMapMakerAsset> normals(HV::kNormalMapMakerAssetClass);
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::PixelFormat> height(ZImageTools::kFormatR16);
    ZRender::CProfileShaderClass shaderClass;
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<HV::Renderer> renderer(HV::kHalvoranRendererClass);
    if (!colours || !heights || !normals || !rgba || !height || !shaderClass || !symbols || !renderer)
        return false;
    colours->setStore(colourClips);
    colours->setDestination(HV::kChunkMapsCategory, HV::kVideoTextureClass, rgba.get());
    asset->addMaker(colours.get());
    heights->setDestination(HV::kHeightMapKey, HV::kChunkMapsCategory, kHeightDataType, HV::kVideoRenderTextureClass,
                            height.get());
    normals->setSource(HV::kHeightMapKey, HV::kChunkMapsCategory);
    normals->setDestination(HV::kNormalMapKey, HV::kChunkMapsCategory, rgba.get());
    asset->addMaker(heights.get());
    asset->addMaker(normals.get());
    // The planet has no material blend packs: its chunks are drawn with the chunk
    // program, which reads no detail maps (with none bound the detail program adds
    // nothing, at the cost of its eight detail look-ups per pixel).
    shaderClass->setClassName(symbols->intern("planet-chunk"));
    renderer->setSource(shaderClass.get());
    asset->setRenderer(renderer.get());
    return true;
}

} // namespace

bool setUpSurface(HV::Planet* planet)
{
    ZUtils::Ptr<HV::ClipStore> colourClips(HV::kClipStoreClass);
    ZUtils::Ptr<HV::ClipChunkAsset> asset(HV::kClipChunkAssetClass);
    ZUtils::Ptr<HV::Store> store(HV::kChunkStoreClass);
    if (!planet || !colourClips || !asset || !store)
        return false;
    planet->setDisplacementRange(kRadius, kRadius + kHeightRange);
    planet->setFractalHeight(true);
    planet->setFractalSeed(kFractalSeed);
    planet->setFractalIterations(kFractalIterations);
    colourClips->setNameFormat(kColourClipFormat);
    colourClips->setName(HV::kColourMapKey);
    asset->setClipStore(colourClips.get());
    if (!addSurfaceMakers(asset.get(), colourClips.get()))
        return false;
    store->addChunkAsset(asset.get());
    return ZUtils::succeeded(planet->setChunkStore(store.get()));
}

} // namespace DemoPlanet
