/*
 * Writes the material type of a chunk's roads into a map made by another asset of the chunk, and
 * hands that same texture on as the result. The maker keeps the sources, the ids and the road and
 * marking values, and marks itself modified when a setter changes one. The task copies the road
 * type from the maker and looks up its handles on construction, then requests them in start,
 * fetches textures and loads roads in prepare, draws in execute and releases everything fetched in
 * onFinished. The markings drawn are the constants below, not the maker's stored ones.
 */
#include "DetailRoadTypeModifier.h"

#include <tuple>

#include "ChunkRoads.h"
#include "GPUPhase.h"
#include "MakerFields.h"
#include "RoadDrawing.h"
#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"

namespace HV {

namespace {

// The markings drawn, whatever the maker stores.
constexpr int32_t kEdgeMarkingType = 62, kCentreMarkingType = 61;
constexpr float kEdgeMarkingWidth = 0.2f, kEdgeMarkingOffset = 0.2f;
constexpr float kCentreMarkingWidth = 0.2f, kCentreMarkingLength = 2.0f, kCentreMarkingSpacing = 2.0f;

} // namespace

// The road type is copied here, so a later setRoadTypeID does not alter a task that already
// exists. The same holds for the detail rendering switch. When the map's handle cannot be had, the
// constructor returns before the sources are looked up, and start then reports kFailure.
DetailRoadTypeTask::DetailRoadTypeTask(DetailRoadTypeModifierImpl* maker, ChunkRuntime* chunk)
    : mChunk(chunk), mRoadType(maker->getRoadTypeID())
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    mDetailRender = manager && manager->getDetailRender();
    const AssetId& map = maker->getDestinationSource();
    if (!chunk || ZUtils::failed(chunk->getAsset(map.category, map.name, mMapHandle.put())) || !mMapHandle) {
        mMapHandle.reset();
        ZUtils::raiseError(ZUtils::kFailure);
        return;
    }
    // The sources matter only to a task that draws; otherwise the map is the sole dependency.
    if (!mDetailRender)
        return;
    for (const auto& [index, source] : maker->getSources()) {
        // Handles are stored under their source index. With sources 1 and 3 the vector grows to
        // two and then four slots, and slots 0 and 2 stay null, to be skipped later.
        if (mSourceHandles.size() <= index)
            mSourceHandles.resize(index + 1);
        if (ZUtils::failed(chunk->getAsset(source.category, source.name, mSourceHandles[index].put())) ||
            !mSourceHandles[index]) {
            // The slot is cleared so that start and prepare pass over it. The break leaves the
            // sources with higher indices without handles, while the map's handle is kept.
            mSourceHandles[index].reset();
            ZUtils::raiseError(ZUtils::kFailure);
            break;
        }
    }
}

ZUtils::Result DetailRoadTypeTask::start(TaskContext* context)
{
    ZUtils::Result result = ZUtils::kFailure;
    for (const ZUtils::Ptr<AssetHandle>& handle : mSourceHandles) {
        if (!handle)
            continue;
        result = requestSource(context, handle.get());
        if (ZUtils::failed(result))
            return result;
    }
    // The map is requested last, after each source request has succeeded. Without a map handle
    // there are no source handles either, so the initial kFailure is what comes back.
    return mMapHandle ? requestSource(context, mMapHandle.get()) : result;
}

ZUtils::Result DetailRoadTypeTask::prepare(TaskContext* context)
{
    // On a repeated call the size is unchanged, and textures fetched earlier stay in their slots.
    mSources.resize(mSourceHandles.size());
    for (size_t i = 0; i < mSourceHandles.size(); ++i) {
        if (!mSourceHandles[i])
            continue;
        const ZUtils::Result result = fetchSourceTexture(context, mSourceHandles[i].get(), mSources[i]);
        if (ZUtils::failed(result))
            return result;
    }
    if (!mMapHandle)
        return ZUtils::kFailure;
    ZUtils::Result result = fetchSourceTexture(context, mMapHandle.get(), mMap);
    if (ZUtils::failed(result))
        return result;
    // This check must precede any use of mMap, because a successful fetch does not yet mean that
    // the texture has arrived.
    if (context->isWaiting())
        return kTaskNotFinished;
    // The map is drawn into directly, as a render target, so it has to be in video memory.
    if (!mMap->isVideoMemory())
        return ZUtils::raiseError(ZUtils::kFailure);
    if (!mDetailRender)
        return ZUtils::kSuccess;
    return loadChunkRoads(mChunk.get(), mMap.get(), mRoads);
}

ZUtils::Result DetailRoadTypeTask::setShaderParameters(ZDraw::Renderer* renderer)
{
    if (mRoads.empty())
        return ZUtils::kFailure;
    ZUtils::Ptr<Planet> planet;
    mChunk->getPlanet(planet.put());
    const ChunkKey key = mChunk->getKey();
    // The edge length falls back to 0 when the chunk gives no planet.
    renderer->setState(kPlanetChunkEdgeLengthState, 0,
                       planet ? planet->getChunkEdgeLength(key.group, key.level) : 0.0f);
    // The stored byte is widened so that the state is set as a 32-bit integer, like the marking
    // types.
    renderer->setState(kPlanetDetailRoadTypeIdState, 0, int32_t(mRoadType));
    renderer->setState(kPlanetDetailRoadEdgeMarkingIdState, 0, kEdgeMarkingType);
    renderer->setState(kPlanetDetailRoadEdgeMarkingWidthState, 0, kEdgeMarkingWidth);
    renderer->setState(kPlanetDetailRoadEdgeMarkingOffsetState, 0, kEdgeMarkingOffset);
    renderer->setState(kPlanetDetailRoadEdgeMarkingDoubleLineState, 0, int32_t(0));
    renderer->setState(kPlanetDetailRoadCentreMarkingIdState, 0, kCentreMarkingType);
    renderer->setState(kPlanetDetailRoadCentreMarkingWidthState, 0, kCentreMarkingWidth);
    renderer->setState(kPlanetDetailRoadCentreMarkingLengthState, 0, kCentreMarkingLength);
    renderer->setState(kPlanetDetailRoadCentreMarkingSpacingState, 0, kCentreMarkingSpacing);
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeTask::execute(TaskContext*)
{
    // The target belongs to the map itself, so the roads are drawn over its present content and no
    // new texture is made.
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(mMap.get(), target);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    result = getDataCreatorsProfile(profile);
    if (ZUtils::succeeded(result))
        result = makeProfileShaderClass("up-detail-road-type", shader);
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    if (ZUtils::failed(getScreenRenderer(renderer)))
        return ZUtils::kFailure;
    // The phase must be active before the parameters are set and the roads drawn, and as a local
    // object it lives until the function returns.
    GPUPhase phase(shader.get(), profile.get(), renderer.get());
    result = phase.activate();
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    // The renderer is shared, so its current target is held here and put back once the roads are
    // drawn.
    ZUtils::Ptr<ZDraw::RenderTarget> kept;
    result = renderer->getRenderTarget(kept.put());
    if (ZUtils::succeeded(result))
        result = renderer->setRenderTarget(target.get());
    if (ZUtils::succeeded(result))
        result = setShaderParameters(renderer.get());
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    ZUtils::Ptr<Planet> planet;
    mChunk->getPlanet(planet.put());
    RoadPass pass;
    pass.planet = planet.get();
    pass.key = mChunk->getKey();
    std::tie(pass.width, pass.height) = mMap->getSize();
    // The type pass needs distances from the road's centre, which the edge and centre markings are
    // placed by.
    pass.centreDistances = true;
    drawRoads(pass, mRoads, phase.parameters(), renderer.get());
    result = renderer->setRenderTarget(kept.get());
    return ZUtils::failed(result) ? ZUtils::raiseError(result) : ZUtils::kSuccess;
}

void DetailRoadTypeTask::onFinished(TaskContext* context, ZUtils::Result result)
{
    // The map is passed on before the reference to it is dropped. A failed task sets no result but
    // releases its textures and roads all the same.
    if (ZUtils::succeeded(result) && mMap)
        context->setResult(mMap.get());
    mSources.clear();
    mMap.reset();
    mRoads.clear();
}

void DetailRoadTypeModifierImpl::modified()
{
    markModified(static_cast<DetailRoadTypeModifierAsset*>(this));
}

ZUtils::Result DetailRoadTypeModifierImpl::setSource(uint32_t index, const AssetId& source)
{
    // The lookup uses find because indexing the map would insert an empty entry for an unknown
    // index. Setting an equal source again leaves the maker unmodified.
    const auto held = mSources.find(index);
    if (held != mSources.end() && held->second == source)
        return ZUtils::kSuccess;
    mSources[index] = source;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::setDestination(const AssetId&, ZImageTools::PixelFormat*, uint32_t, uint32_t)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

ZUtils::Result DetailRoadTypeModifierImpl::setDestinationIds(const AssetId& source, const AssetId& destination)
{
    // An unchanged call returns kFalse rather than kSuccess, so a caller can tell that nothing was
    // stored. All three values must match: the source id and the destination's name and category.
    if (source == mDestinationSource && destination.name == mName && destination.category == mCategory)
        return ZUtils::kFalse;
    mDestinationSource = source;
    mName = destination.name;
    mCategory = destination.category;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::setRoadTypeID(uint8_t type)
{
    if (type != mRoadType) {
        mRoadType = type;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::setEdgeMarking(uint8_t type, float width, float offset, bool doubleLine)
{
    // The four values are compared and stored as one group, so a change in several of them marks
    // the maker modified only once. These values are kept and persisted, but the task draws with
    // its own constants.
    if (std::tie(type, width, offset, doubleLine) != std::tie(mEdgeType, mEdgeWidth, mEdgeOffset, mEdgeDoubleLine)) {
        std::tie(mEdgeType, mEdgeWidth, mEdgeOffset, mEdgeDoubleLine) = std::tie(type, width, offset, doubleLine);
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::getEdgeMarking(uint8_t* type, float* width, float* offset, bool* doubleLine)
{
    std::tie(*type, *width, *offset, *doubleLine) = std::tie(mEdgeType, mEdgeWidth, mEdgeOffset, mEdgeDoubleLine);
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::setCentreMarking(uint8_t type, float width, float length, float spacing)
{
    // A NaN among the sizes compares unequal even to itself, so passing one marks the maker
    // modified on each call.
    if (std::tie(type, width, length, spacing) != std::tie(mCentreType, mCentreWidth, mCentreLength, mCentreSpacing)) {
        std::tie(mCentreType, mCentreWidth, mCentreLength, mCentreSpacing) = std::tie(type, width, length, spacing);
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::getCentreMarking(uint8_t* type, float* width, float* length, float* spacing)
{
    std::tie(*type, *width, *length, *spacing) = std::tie(mCentreType, mCentreWidth, mCentreLength, mCentreSpacing);
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kDetailRoadTypeModifierAssetClass;
    info->version = 3;
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeModifierImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Versions above 3 are refused before anything is coded, which leaves the maker as it was.
    if (version > 3)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Result result = codeSources(codec, mSources);
    // The destination id is held in two separate members, so it is coded through a temporary id
    // and copied back afterwards. When reading, the copy takes over the values read; when writing,
    // it puts the same values back.
    AssetId destination{mName, mCategory};
    if (ZUtils::succeeded(result))
        result = codeAssetId(codec, mDestinationSource);
    if (ZUtils::succeeded(result))
        result = codeAssetId(codec, destination);
    mName = destination.name;
    mCategory = destination.category;
    if (ZUtils::succeeded(result))
        result = codec->codeUInt8("roadTypeID", &mRoadType);
    // Each version extends the one before: version 1 ends after the road type, version 2 goes on
    // with the edge markings, version 3 with the centre markings. Reading an older form leaves the
    // later members unchanged, and the first failure skips all remaining fields.
    if (ZUtils::succeeded(result) && version >= 2) {
        result = codec->codeUInt8("edgeMarkingID", &mEdgeType);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("edgeMarkingOffset", &mEdgeOffset);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("edgeMarkingWidth", &mEdgeWidth);
        if (ZUtils::succeeded(result))
            result = codec->codeBool("edgeMarkingDoubleLine", &mEdgeDoubleLine);
    }
    if (ZUtils::succeeded(result) && version >= 3) {
        result = codec->codeUInt8("centreMarkingID", &mCentreType);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("centreMarkingWidth", &mCentreWidth);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("centreMarkingLength", &mCentreLength);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("centreMarkingSpacing", &mCentreSpacing);
    }
    return result;
}

} // namespace HV
