/*
 * Finds the buildings of the planet's visible chunks and draws them in the phases their mesh
 * shaders ask for. scheduleRender must run before render with the same profile: it refills that
 * profile's entry in mFrameLists through listChunk and queues this object once per phase, and
 * render then walks the entry and hands its buildings to drawBuilding. The entry holds references,
 * so its chunks and buildings stay alive until the next scheduling with that profile clears it.
 * The list of mapped chunks narrows which chunks are considered and is the only state that persist
 * stores.
 */
#include "BuildingRendererImpl.h"

#include <algorithm>
#include <cmath>

#include "planet/FixedSymbols.h"
#include "task/Asset.h"
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zscene/Node.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/WorldMatrix.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/EnumWalk.h"

namespace HV {

namespace {

// The objects of a collector that offer I, from its start, each with a reference.
template <class I>
std::vector<ZUtils::Ptr<I>> itemsOf(ZUtils::UnknownCollector* collector)
{
    collector->reset();
    return ZUtils::objectsOf<I>(collector);
}

// Gives an empty list when the mesh or its collector is missing, so callers can loop over the
// result without checks of their own.
std::vector<ZUtils::Ptr<ZScene::MeshData>> meshDataOf(PlanetBuilding* building)
{
    ZUtils::Ptr<ZScene::Mesh> mesh;
    ZUtils::Ptr<ZUtils::UnknownCollector> data;
    if (ZUtils::failed(building->getMesh(mesh.put())) || !mesh || ZUtils::failed(mesh->getMeshDatas(data.put())) ||
        !data)
        return {};
    return itemsOf<ZScene::MeshData>(data.get());
}

// The planet's world matrix: the value of its world-matrix input.
ZMath::Matrix4f planetWorld(Planet* planet)
{
    // The lookup's result is ignored: identity is what remains if it writes nothing.
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    ZScene::worldMatrixOf(planet, world);
    return world;
}

} // namespace

// Asks for the asset under the same category and key that listChunk later reads from the chunk, so
// the two must change together. A missing handle fails the call and adds nothing.
ZUtils::Result BuildingRendererImpl::collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector)
{
    collector->reserve(1);
    ZUtils::Ptr<AssetHandle> handle;
    if (ZUtils::failed(source->getAsset(kBuildingsCategory, kBuildingsKey, handle.put())) || !handle)
        return ZUtils::kFailure;
    // A borrowed pointer: handle keeps its reference until add has returned.
    ZUtils::Unknown* item = handle.get();
    return collector->add(1, &item);
}

ZUtils::Result BuildingRendererImpl::setSource(ZRender::Shader*)
{
    return ZUtils::kNotImplemented;
}

// The out pointer is cleared before the refusal, so a caller that ignores the result reads null.
ZUtils::Result BuildingRendererImpl::getSource(ZRender::Shader** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

// The first planet that is not null stays; later calls change nothing and still succeed. The
// pointer takes no reference, so the planet has to outlive its use here.
ZUtils::Result BuildingRendererImpl::setPlanet(Planet* planet)
{
    if (!mPlanet)
        mPlanet = planet;
    return ZUtils::kSuccess;
}

// Adding a key twice succeeds without marking the object modified again. The first key added ends
// the state in which every chunk counts as mapped.
ZUtils::Result BuildingRendererImpl::addMappedChunk(const ChunkKey& key)
{
    if (std::find(mMappedChunks.begin(), mMappedChunks.end(), key) != mMappedChunks.end())
        return ZUtils::kSuccess;
    mMappedChunks.push_back(key);
    ZScene::markModified(static_cast<BuildingRenderer*>(this));
    return ZUtils::kSuccess;
}

// A chunk is mapped when it, or an ancestor in the same group, is in the list. Shifting x and y
// right by the level difference gives the ancestor's coordinates: with (5, 2) mapped at level 3, a
// key (22, 9) at level 5 shifts by 2 to (5, 2) and matches.
bool BuildingRendererImpl::isChunkMapped(const ChunkKey& key)
{
    if (mMappedChunks.empty())
        return true;
    for (const ChunkKey& mapped : mMappedChunks) {
        if (mapped.group != key.group || mapped.level > key.level)
            continue;
        // The level test above keeps the difference from going below zero; the mask keeps the
        // shift count under 32, as a shift of a 32-bit value requires.
        const uint32_t shift = (key.level - mapped.level) & 31u;
        if ((key.x >> shift) == mapped.x && (key.y >> shift) == mapped.y)
            return true;
    }
    return false;
}

// Looks up with find, since operator[] would insert empty entries just by asking. The returned
// pointers are borrowed from the lists, so use them before the profile is scheduled again.
std::vector<PlanetBuilding*> BuildingRendererImpl::listed(ZRender::ShaderProfile* profile, ChunkRuntime* chunk,
                                                          uint32_t phase)
{
    std::vector<PlanetBuilding*> buildings;
    auto lists = mFrameLists.find(ZUtils::Ptr<ZRender::ShaderProfile>(profile));
    if (lists == mFrameLists.end())
        return buildings;
    auto phases = lists->second.find(ZUtils::Ptr<ChunkRuntime>(chunk));
    if (phases == lists->second.end())
        return buildings;
    auto found = phases->second.find(phase);
    if (found != phases->second.end())
        for (const auto& building : found->second)
            buildings.push_back(building.get());
    return buildings;
}

// `placed` and `phases` run on over all chunks of one scheduling: the first keeps a building that
// several chunks list from being taken twice, the second gathers what scheduleRender has to queue.
void BuildingRendererImpl::listChunk(ZRender::RenderContext* context, ZDraw::Renderer* device, ChunkRuntime* chunk,
                                     ChunkLists& lists, std::vector<std::pair<ChunkKey, ZMath::Vec2<float>>>& placed,
                                     std::vector<uint32_t>& phases)
{
    // Data counts as ready only on kSuccess itself, a stricter test than failed(); a chunk without
    // it is passed over until a later scheduling.
    ZUtils::Ptr<AssetHandle> handle;
    ZUtils::Ptr<ZUtils::Unknown> data;
    ZUtils::Ptr<ZUtils::UnknownCollector> buildings;
    if (ZUtils::failed(chunk->getAsset(kBuildingsCategory, kBuildingsKey, handle.put())) || !handle ||
        handle->getData(data.put()) != ZUtils::kSuccess || !data || ZUtils::failed(buildings.query(data.get())) ||
        !buildings)
        return;
    buildings->reset();
    if (buildings->remaining() == 0)
        return;
    // Made only once the list is known to have items, so chunks without buildings get no entry.
    PhaseLists& chunkPhases = lists[ZUtils::Ptr<ChunkRuntime>(chunk)];
    for (const auto& building : itemsOf<PlanetBuilding>(buildings.get())) {
        ZMath::Vec2<float> position(0.0f, 0.0f);
        building->getPosition(&position);
        const ChunkKey key = *building->getChunkKey();
        // Compares chunk key and exact position, not addresses, so two objects for the same spot
        // count as one building.
        const bool seen = std::any_of(placed.begin(), placed.end(), [&](const auto& p) {
            return p.first == key && p.second.x == position.x && p.second.y == position.y;
        });
        if (seen)
            continue;
        placed.emplace_back(key, position);
        for (const auto& meshData : meshDataOf(building.get())) {
            ZUtils::Ptr<ZRender::Shader> shader;
            ZUtils::Ptr<ZUtils::UInt32Collector> found;
            if (ZUtils::failed(meshData->getShader(shader.put())) || !shader ||
                ZUtils::failed(shader->getPhases(context, device, nullptr, found.put())) || !found)
                continue;
            found->reset();
            uint32_t phase = 0, fetched = 0;
            // The test of fetched ends the loop if next succeeds without giving an item.
            while (found->next(1, &phase, &fetched) == ZUtils::kSuccess && fetched == 1) {
                chunkPhases[phase].push_back(building);
                if (std::find(phases.begin(), phases.end(), phase) == phases.end())
                    phases.push_back(phase);
            }
        }
    }
}

// Queues the renderer once for each distinct phase, however many buildings share it: ten buildings
// over phases 1 and 4 make two entries. Without a planet the old lists are still cleared, nothing
// is queued and the result is kFalse.
ZUtils::Result BuildingRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                    ZRender::ShaderProfile* profile, ZUtils::Unknown* extra,
                                                    uint32_t flags)
{
    ZUtils::Ptr<ZUtils::Unknown> view;
    context->getInheritedObject(view.put());
    ChunkLists& lists = mFrameLists[ZUtils::Ptr<ZRender::ShaderProfile>(profile)];
    lists.clear();
    std::vector<std::pair<ChunkKey, ZMath::Vec2<float>>> placed;
    std::vector<uint32_t> phases;
    const uint32_t count = mPlanet ? mPlanet->getVisibleSlotCount(view.get()) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        ChunkRuntime* chunk = mPlanet->getSlotRuntime(i, 0);
        if (chunk && isChunkMapped(chunk->getKey()))
            listChunk(context, device, chunk, lists, placed, phases);
    }
    for (uint32_t phase : phases)
        context->queueRenderable(this, phase, 0, extra, uint8_t(flags), 0);
    return phases.empty() ? ZUtils::kFalse : ZUtils::kSuccess;
}

// Needs mPlanet, which render checks before it gets here.
ZMath::Matrix4f BuildingRendererImpl::placement(PlanetBuilding* building)
{
    ZMath::Vec2<float> position(0.0f, 0.0f);
    building->getPosition(&position);
    position.x = float(double(position.x) + double(1e-6f));
    position.y = float(double(position.y) + double(5e-5f));
    ZMath::Vec4f point(0.0f, 0.0f, 1.0f, 0.0f);
    mPlanet->getSpherePoint(position, *building->getChunkKey(), &point);
    const ZMath::Vec3<float> direction(point.x, point.y, point.z);
    // An up vector parallel to the direction would leave the rotation undefined, so near the
    // poles, as for (0, 1, 0), z takes the place of y.
    const ZMath::Vec3<float> up =
        std::fabs(direction.y) > 0.9f ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f) : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f);
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    m.setRotation(direction, up);
    // With direction (0, 0, 1) and a radius of 1000 the building stands at (0, 0, 1000), before
    // the planet's own matrix applies.
    m.setPosition(direction * mPlanet->getInitialRadius());
    ZMath::Matrix4f a = ZMath::Matrix4f::identity, b = ZMath::Matrix4f::identity;
    a.setRotation(ZMath::Vec3<float>(1.0f, 0.0f, 0.0f), 3.14159265f * 0.5f);
    b.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), 3.14159265f);
    ZMath::Matrix4f ab, abm, world;
    // The order matters, as matrix products do not commute: quarter turn about x, half turn about
    // z, placement on the surface, planet's world matrix.
    ab.product(a, b);
    abm.product(ab, m);
    world.product(abm, planetWorld(mPlanet));
    return world;
}

// Tries all mesh data of the building, even those whose shaders did not report this phase;
// anything but kSuccess from beginPhase skips the mesh data without an endPhase.
void BuildingRendererImpl::drawBuilding(ZRender::RenderContext* context, ZDraw::Renderer* device, uint32_t phase,
                                        PlanetBuilding* building)
{
    device->setState(ZDraw::StateWorldMatrix, 0, placement(building));
    for (const auto& meshData : meshDataOf(building)) {
        ZUtils::Ptr<ZRender::Shader> shader;
        if (ZUtils::failed(meshData->getShader(shader.put())) || !shader)
            continue;
        ZUtils::Ptr<ZDraw::Shader> drawShader;
        ZUtils::Ptr<ZUtils::Unknown> state;
        bool rebuilt = false;
        if (shader->beginPhase(context, device, nullptr, phase, drawShader.put(), state.put(), rebuilt) !=
            ZUtils::kSuccess)
            continue;
        ZUtils::Ptr<ZDraw::Model> model;
        if (drawShader && ZUtils::succeeded(meshData->getDrawModel(device, model.put())) && model)
            drawShader->renderModel(model.get(), 0);
        // Runs even when there was no model to draw, so a successful beginPhase gets its endPhase,
        // with the state it handed out.
        shader->endPhase(context, device, nullptr, phase, state.get());
    }
}

// A profile that was not scheduled gets an empty entry here and draws nothing.
ZUtils::Result BuildingRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    ChunkLists& lists = mFrameLists[ZUtils::Ptr<ZRender::ShaderProfile>(profile)];
    if (!mPlanet)
        return ZUtils::kSuccess;
    mPlanet->applyWorldMatrix(device);
    // Chunks come in address order, not slot order, so the order of draws can differ between runs.
    for (auto& [chunk, phases] : lists) {
        auto found = phases.find(phase);
        if (found == phases.end())
            continue;
        for (const auto& building : found->second)
            drawBuilding(context, device, phase, building.get());
    }
    return ZUtils::kSuccess;
}

// Versions other than 2 and 3 succeed without touching the codec or the mapping.
ZUtils::Result BuildingRendererImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 2 && version != 3)
        return ZUtils::kSuccess;
    // The count to write; when reading, the stored count takes its place. Version 2 has nothing to
    // write, hence 0.
    size_t size = version == 3 ? mMappedChunks.size() : 0;
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "grouplodmapping", size);
    if (ZUtils::failed(result))
        return result;
    if (version == 2) {
        // An older mapping that no longer applies: read and dropped.
        for (size_t i = 0; i < size && ZUtils::succeeded(result); ++i) {
            uint32_t key = 0, value = 0;
            result = codec->codeUInt32("key", &key);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("value", &value);
        }
        return codec->endGroup("grouplodmapping");
    }
    const bool reading = codec->isReading();
    if (reading)
        mMappedChunks.resize(size);
    // Closes the gaps that unreadable entries leave: if the second of three fails, the first and
    // third land in slots 0 and 1 and the list shrinks to 2.
    size_t kept = 0;
    for (size_t i = 0; i < size; ++i) {
        // Coded through a copy, so a key that fails halfway never reaches the list.
        ChunkKey key = mMappedChunks[i];
        result = codec->codeUInt32("group", &key.group);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("level", &key.level);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("x", &key.x);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("y", &key.y);
        if (ZUtils::succeeded(result))
            mMappedChunks[kept++] = key;
        else if (!reading)
            return result;
    }
    if (reading)
        mMappedChunks.resize(kept);
    return codec->endGroup("grouplodmapping");
}

} // namespace HV
