/*
 * Draws one list of meshes over each visible planet chunk, instanced, with the chunk's instance
 * map bound for the shaders. Scheduling queues the renderer once per phase the meshes' shaders use
 * and keeps the device's texture-binding interfaces; rendering a phase then walks the visible
 * slots and draws the whole list for each chunk, relying on those kept interfaces. Scheduling
 * therefore has to come before rendering, with the same device.
 */
#include "SprinkleRendererImpl.h"

#include <algorithm>

#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "task/AssetData.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

ZUtils::Result SprinkleRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                    ZRender::ShaderProfile* profile, ZUtils::Unknown* extra,
                                                    uint32_t flags)
{
    // Dropped first so that neither survives from an earlier device; drawChunk picks its way of
    // binding by which one is set.
    mDX10 = nullptr;
    mDX11 = nullptr;
    mDX10.query(device);
    mDX11.query(device);
    std::vector<uint32_t> phases;
    for (const ZUtils::Ptr<ZScene::MeshData>& mesh : mModels) {
        ZUtils::Ptr<ZRender::Shader> shader;
        ZUtils::Ptr<ZUtils::UInt32Collector> meshPhases;
        // A mesh without a shader or phases adds none.
        if (ZUtils::failed(mesh->getShader(shader.put())) || !shader ||
            ZUtils::failed(shader->getPhases(context, device, profile, meshPhases.put())) || !meshPhases)
            continue;
        uint32_t phase = 0;
        while (meshPhases->next(1, &phase, nullptr) == ZUtils::kSuccess) {
            // Since render draws the whole list in a phase, a shared phase may be queued only
            // once: meshes with phases 1, 3 and 3, 5 give 1, 3, 5.
            if (std::find(phases.begin(), phases.end(), phase) == phases.end())
                phases.push_back(phase);
        }
    }
    // Only the low eight bits of the flags reach the queue.
    for (uint32_t phase : phases)
        context->queueRenderable(this, phase, 0, extra, static_cast<uint8_t>(flags), 0);
    return ZUtils::kSuccess;
}

ZUtils::Result SprinkleRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    // Until setPlanet has supplied a planet there is nothing to walk, which counts as success.
    if (!mPlanet)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZUtils::Unknown> view;
    context->getInheritedObject(view.put());
    const uint32_t slots = mPlanet->getVisibleSlotCount(view.get());
    mPlanet->applyWorldMatrix(device);
    for (uint32_t slot = 0; slot < slots; ++slot) {
        if (mPlanet->getVisibleNodeCount(view.get(), slot) == 0)
            continue;
        if (ChunkRuntime* runtime = mPlanet->getSlotRuntime(slot, 0))
            drawChunk(runtime, context, device, profile, phase, extra);
    }
    return ZUtils::kSuccess;
}

void SprinkleRendererImpl::drawChunk(ChunkRuntime* runtime, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    ZUtils::Ptr<Texture> map;
    getSourceAssetData(runtime, kChunkMapsCategory, kInstanceMapKey, map.put());
    if (!map)
        return;
    // The map's width is the instance count: a map 200 wide draws 200 instances of each mesh.
    const uint32_t count = map->getSize().first;
    if (mDX10 || mDX11) {
        ZUtils::Ptr<ZDraw::TextureBase> texture;
        map->getDrawTexture(texture.put());
        if (mDX10)
            mDX10->setTexture(kInstanceMapEntry, 0, texture.get());
        else
            mDX11->setTexture(kInstanceMapEntry, 0, texture.get());
    } else {
        // Devices without texture entries of their own read the map through a sampler.
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        if (ZUtils::succeeded(map->getDrawSampler(sampler.put())) && sampler)
            device->setSampler(kInstanceMapEntry, 0, sampler.get());
    }
    device->setState(kInstanceCountState, 0, int32_t(count));
    for (const ZUtils::Ptr<ZScene::MeshData>& mesh : mModels)
        mesh->render(context, device, profile, phase, extra);
    // Back to 1, so this chunk's count does not carry over into whatever is drawn next on the
    // device.
    device->setState(kInstanceCountState, 0, int32_t(1));
}

// Unlike the shared base, which skips maps the source lacks, this fails when there is no instance
// map.
ZUtils::Result SprinkleRendererImpl::collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector)
{
    collector->reserve(1);
    ZUtils::Ptr<AssetHandle> handle;
    if (ZUtils::failed(source->getAsset(kChunkMapsCategory, kInstanceMapKey, handle.put())) || !handle)
        return ZUtils::kFailure;
    ZUtils::Unknown* item = handle.get();
    collector->add(1, &item);
    return ZUtils::kSuccess;
}

// The first non-null planet stays; later calls change nothing yet still succeed.
ZUtils::Result SprinkleRendererImpl::setPlanet(Planet* planet)
{
    if (!mPlanet)
        mPlanet = planet;
    return ZUtils::kSuccess;
}

// Duplicates are accepted: a mesh added twice is drawn twice per chunk.
ZUtils::Result SprinkleRendererImpl::addModel(ZScene::MeshData* mesh)
{
    if (!mesh)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mModels.emplace_back(mesh);
    return ZUtils::kSuccess;
}

// Takes out the first match only, so a mesh added twice needs two calls; the others keep their
// order.
ZUtils::Result SprinkleRendererImpl::removeModel(ZScene::MeshData* mesh)
{
    const auto held = std::find_if(mModels.begin(), mModels.end(),
                                   [mesh](const ZUtils::Ptr<ZScene::MeshData>& model) { return model.get() == mesh; });
    if (held == mModels.end())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mModels.erase(held);
    return ZUtils::kSuccess;
}

// Gives a new collector in drawing order, whose reference passes to the caller; on failure the out
// pointer is left untouched.
ZUtils::Result SprinkleRendererImpl::getModels(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector models;
    if (!models)
        return ZUtils::kFailure;
    models->reserve(uint32_t(mModels.size()));
    for (const ZUtils::Ptr<ZScene::MeshData>& mesh : mModels) {
        ZUtils::Unknown* item = mesh.get();
        models->add(1, &item);
    }
    *out = models.detach();
    return ZUtils::kSuccess;
}

// The mesh list is the only field coded here, and the version is ignored.
ZUtils::Result SprinkleRendererImpl::persist(ZIO::Codec* codec, uint32_t)
{
    return codeChunkLinks(codec, "models", mModels);
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SprinkleRendererImpl>> sSprinkleRenderer(
    kSprinkleRendererClass, "HV::CSprinkleRenderer", "SprinkleRenderer", "planet");

} // namespace

} // namespace HV
