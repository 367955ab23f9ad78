#include "HalvoranRendererImpl.h"

#include <stdio.h>

#include "CameraInPlanet.h"
#include "DeclaredDrawStates.h"
#include "PlanetLog.h"
#include "SeaLevelCover.h"
#include "planet/FixedSymbols.h"
#include "zio/StoredVersion.h"
#include "zrender/Texture.h"
#include "zscene/Node.h"
#include "zscenerenderables/Camera.h"
#include "zshell/Attribute.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The shader's constants: detail normal strength, detail colour strength, and the
// distances from the eye at which detail has faded out and starts to fade.
constexpr float kShaderConstants[4] = {0.1f, 0.35f, 15000.0f, 5000.0f};
constexpr float kDetailScale = 10000.0f;

// The sampler entries of the detail maps, "<prefix>0" to "<prefix>3", interned once.
struct DetailEntries {
    uint32_t colourMaps[HalvoranRendererImpl::kPackLimit * MaterialBlendPack::kSlotCount];
    uint32_t normalMaps[HalvoranRendererImpl::kPackLimit * MaterialBlendPack::kSlotCount];
};

const DetailEntries& detailEntries()
{
    static const DetailEntries entries = [] {
        DetailEntries made{};
        ZUtils::CSymbolManager symbols;
        char name[32];
        for (uint32_t n = 0; n < HalvoranRendererImpl::kPackLimit * MaterialBlendPack::kSlotCount; ++n) {
            snprintf(name, sizeof name, "%s%u", "detailColormap", n);
            made.colourMaps[n] = symbols ? symbols->intern(name) : 0;
            snprintf(name, sizeof name, "%s%u", "detailNormalmap", n);
            made.normalMaps[n] = symbols ? symbols->intern(name) : 0;
        }
        return made;
    }();
    return entries;
}

uint32_t symbolOf(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name) : 0;
}

// Binds a material map's device sampler to the entry; a material without the map
// leaves the entry as it is.
void bindMaterialMap(ZRender::MipMapTexture* map, uint32_t entry, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                     ZRender::RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    if (map && ZUtils::succeeded(map->getDrawTexture(device, context, sampler.put())) && sampler)
        drawShader->setSampler(entry, 0, sampler.get());
}

} // namespace

ZUtils::Result HalvoranRendererImpl::initialise()
{
    mConstants = ZMath::Vec4f(kShaderConstants[0], kShaderConstants[1], kShaderConstants[2], kShaderConstants[3]);
    mapParameters[kHeightMapKey] = symbolOf("heightmap");
    mapParameters[kColourMapKey] = symbolOf("colormap");
    mapParameters[kNormalMapKey] = symbolOf("normalmap");
    return PlanetRendererBaseExt::initialise();
}

ZUtils::Result HalvoranRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    mSeaLevel = seaLevelCover(planet, profile);
    return PlanetRendererBaseExt::render(context, device, profile, phase, extra);
}

bool HalvoranRendererImpl::drawsChunkSlot(int64_t, int64_t maximum)
{
    // Heights in thousandths of a metre, scaled as the planet scales its relief. Ground
    // level with the sea is drawn: the sea's shader tells it from water pixel by pixel.
    return !mSeaLevel || float(maximum) / 1000.0f * planet->getHeightScale() >= *mSeaLevel;
}

ZUtils::Result HalvoranRendererImpl::collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector)
{
    const ZUtils::Result result = PlanetRendererBaseExt::collectAttributes(source, collector);
    if (ZUtils::failed(result))
        return result;
    // A chunk without a blend-pack category has none stored: it is drawn without them.
    const ZUtils::Result packs = source->getAssets(kBlendPacksCategory, collector);
    return packs == ZUtils::kFailure ? ZUtils::kSuccess : packs;
}

ZUtils::Result HalvoranRendererImpl::bindChunkMaps(AssetSource* runtime, ZDraw::Shader* drawShader,
                                                   ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                                                   ZRender::RenderContext* context, int64_t& minimum, int64_t& maximum)
{
    // The detail states are set for every chunk; a program without detail reads none.
    declareDrawState(device, kDetailConstantsState, ZDraw::kStateVec4f, "Detail strengths and fade distances");
    declareDrawState(device, kMaterialColoursState, ZDraw::kStateMatrix, "The materials' average colours");
    declareDrawState(device, kDetailScaleState, ZDraw::kStateVec4f, "The detail tile's length");
    declareDrawState(device, kFrameAnglesState, ZDraw::kStateVec4f, "The angles the camera's frame travelled");
    declareDrawState(device, kFrameMatrixState, ZDraw::kStateMatrix, "The camera's tangent frame");
    ZUtils::CUnknownCollector handles;
    ZUtils::Result result = handles ? runtime->getAssets(kBlendPacksCategory, handles.get()) : ZUtils::kFailure;
    if (ZUtils::failed(result) && result != ZUtils::kFailure)
        return result;
    // Until a pack is bound the chunk is drawn without detail: both strengths 0.
    device->setState(kDetailConstantsState, 0, ZMath::Vec4f(0.0f, 0.0f, mConstants.z, mConstants.w));
    uint32_t index = 0;
    ZUtils::Unknown* item = nullptr;
    while (ZUtils::succeeded(result) && handles->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        if (index == kPackLimit) {
            Z_LOG_WARNING(kPlanetCategory, "Cannot render a chunk with more than %d material blend packs",
                          int(kPackLimit));
            break;
        }
        ZUtils::Ptr<AssetHandle> handle;
        if (ZUtils::failed(handle.query(held.get())) || !handle)
            continue;
        ZUtils::Ptr<MaterialBlendPack> pack;
        result = getAssetData(handle.get(), pack.put());
        if (ZUtils::failed(result))
            return result;
        if (!pack) {
            Z_LOG_WARNING(kPlanetCategory,
                          "Data object in DataCategoryMaterialBlendPacks does not expose the MaterialBlendPack "
                          "interface.");
            continue;
        }
        result = bindPack(pack.get(), index, drawShader, device, context);
        if (ZUtils::failed(result))
            return result;
        ++index;
    }
    return PlanetRendererBaseExt::bindChunkMaps(runtime, drawShader, device, profile, context, minimum, maximum);
}

ZUtils::Result HalvoranRendererImpl::bindPack(MaterialBlendPack* pack, uint32_t index, ZDraw::Shader* drawShader,
                                              ZDraw::Renderer* device, ZRender::RenderContext* context)
{
    ZUtils::Ptr<Texture> blendMap;
    ZUtils::Result result = pack->getBlendMap(blendMap.put());
    if (ZUtils::failed(result))
        return result;
    // A pack without a blend map binds none; its materials still are.
    if (blendMap) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        result = blendMap->getDrawSampler(sampler.put());
        if (ZUtils::failed(result))
            return result;
        drawShader->setSampler(kBlendMapEntry, 0, sampler.get());
    }
    // Row j: the average colour of slot j; an empty slot's row is black and clear.
    ZMath::Matrix4f colours;
    const DetailEntries& entries = detailEntries();
    for (uint32_t slot = 0; slot < MaterialBlendPack::kSlotCount; ++slot) {
        colours[slot] = ZMath::Vec4f(0.0f);
        ZUtils::Ptr<Material> material;
        pack->getMaterial(slot, material.put());
        if (!material)
            continue;
        material->getAverageColor(&colours[slot]);
        const uint32_t n = index * MaterialBlendPack::kSlotCount + slot;
        ZUtils::Ptr<ZRender::MipMapTexture> map;
        material->getColorMap(map.put());
        bindMaterialMap(map.get(), entries.colourMaps[n], drawShader, device, context);
        material->getNormalAndHeightMap(map.put());
        bindMaterialMap(map.get(), entries.normalMaps[n], drawShader, device, context);
    }
    mPackMatrices[index].transpose(colours);
    device->setState(kMaterialColoursState, 0, mPackMatrices[index]);
    device->setState(kDetailConstantsState, 0, mConstants);
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranRendererImpl::applyChunkStates(ChunkRuntime* runtime, ZDraw::Shader* drawShader,
                                                      ZDraw::Renderer* device, ZRender::ShaderProfile* profile)
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    const bool wireframe = manager && manager->getWireframe();
    drawShader->enableState(ZDraw::StateWireframeMode, 0);
    drawShader->setState(ZDraw::StateWireframeMode, 0, wireframe);
    device->setState(kDetailScaleState, 0, ZMath::Vec4f(kDetailScale));

    ZMath::Vec3<float> camera(0.0f, 0.0f, 0.0f);
    cameraInPlanet(planet, camera);
    ZMath::Vec3<float> side, forward, up(0.0f, 0.0f, 0.0f);
    ZMath::Vec2<float> angles;
    mFrameTracker.update(camera, side, forward, up, angles);
    device->setState(kFrameAnglesState, 0, ZMath::Vec4f(angles.x, angles.y, 0.0f, 0.0f));
    // The rows hold the axes' x, y and z; the fourth row is all zero.
    mFrameMatrix[0] = ZMath::Vec4f(side.x, forward.x, up.x, 0.0f);
    mFrameMatrix[1] = ZMath::Vec4f(side.y, forward.y, up.y, 0.0f);
    mFrameMatrix[2] = ZMath::Vec4f(side.z, forward.z, up.z, 0.0f);
    mFrameMatrix[3] = ZMath::Vec4f(0.0f);
    device->setState(kFrameMatrixState, 0, mFrameMatrix);
    return PlanetRendererBaseExt::applyChunkStates(runtime, drawShader, device, profile);
}

} // namespace HV
