/*
 * Draws a chunk's roads into a map made by another asset and hands the same texture on as the
 * result. The task looks up its handles on construction, requests them in start, turns them into
 * textures and loads the roads in prepare, draws in execute and lets go of the textures in
 * onFinished. The height and type tasks differ in their shader, its parameters and the blend flag.
 * RoadTypeFields holds the road and marking values, and serves both as a maker's stored data and
 * as the carrier of the states for one type pass.
 */
#include "DetailRoadModifiers.h"

#include <tuple>

#include "ChunkRoads.h"
#include "MakerFields.h"
#include "RoadDrawing.h"
#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// The markings drawn, whatever the maker stores.
constexpr uint8_t kEdgeMarkingType = 62, kCentreMarkingType = 61;
constexpr float kEdgeMarkingWidth = 0.2f, kEdgeMarkingOffset = 0.2f;
constexpr float kCentreMarkingWidth = 0.2f, kCentreMarkingLength = 2.0f, kCentreMarkingSpacing = 2.0f;

// The fields, tied with std::tie, take the values; whether any of them changed.
template <class... Field, class... Value>
bool replaceFields(std::tuple<Field&...> fields, const std::tuple<Value&...>& values)
{
    // The comparison has to come before the assignment, which would make both sides equal. A NaN
    // differs from itself, so storing one counts as a change each time.
    const bool changed = fields != values;
    fields = values;
    return changed;
}

} // namespace

// Looks up the handles without requesting them. The detail rendering switch is read once here, so
// a later change of it does not reach this task. If the map cannot be had, the constructor stops
// before the sources and leaves both kinds of handle empty, which makes start return kFailure.
DetailRoadTaskBase::DetailRoadTaskBase(const RoadModifierFields& maker, ChunkRuntime* chunk, bool blend)
    : mChunk(chunk), mBlend(blend)
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    mDetailRender = manager && manager->getDetailRender();
    if (chunk)
        chunk->getPlanet(mPlanet.put());
    const AssetId& map = maker.destinationSource;
    if (!chunk || ZUtils::failed(chunk->getAsset(map.category, map.name, mMapHandle.put())) || !mMapHandle) {
        mMapHandle.reset();
        ZUtils::raiseError(ZUtils::kFailure);
        return;
    }
    // Without detail rendering nothing is drawn, so the task depends on the map alone.
    if (!mDetailRender)
        return;
    for (const auto& [index, source] : maker.sources) {
        // The slot number is the source index, and gaps stay null: sources 0 and 2 give three
        // slots with slot 1 empty. The loops in start and prepare therefore skip null handles.
        if (mSourceHandles.size() <= index)
            mSourceHandles.resize(index + 1);
        if (ZUtils::failed(chunk->getAsset(source.category, source.name, mSourceHandles[index].put())) ||
            !mSourceHandles[index]) {
            mSourceHandles[index].reset();
            ZUtils::raiseError(ZUtils::kFailure);
            break;
        }
    }
}

ZUtils::Result DetailRoadTaskBase::start(TaskContext* context)
{
    // This value is returned only when there is neither a source handle nor a map handle.
    ZUtils::Result result = ZUtils::kFailure;
    for (const ZUtils::Ptr<AssetHandle>& handle : mSourceHandles) {
        if (!handle)
            continue;
        result = requestSource(context, handle.get());
        if (ZUtils::failed(result))
            return result;
    }
    return mMapHandle ? requestSource(context, mMapHandle.get()) : result;
}

ZUtils::Result DetailRoadTaskBase::prepare(TaskContext* context)
{
    // Repeating this with the same size keeps the textures already fetched, so prepare can be run
    // again after a wait.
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
    // A fetch can succeed while its texture is still awaited, so mMap must not be used before this
    // check.
    if (context->isWaiting())
        return kTaskNotFinished;
    if (!mMap->isVideoMemory())
        return ZUtils::raiseError(ZUtils::kFailure);
    // mRoads stays empty on this path.
    if (!mDetailRender)
        return ZUtils::kSuccess;
    return loadChunkRoads(mChunk.get(), mMap.get(), mRoads);
}

ZUtils::Result DetailRoadTaskBase::execute(TaskContext*)
{
    RoadPass pass;
    pass.planet = mPlanet.get();
    pass.key = mChunk->getKey();
    std::tie(pass.width, pass.height) = mMap->getSize();
    pass.blend = mBlend;
    // The blend flag decides two things together. The height task (true) passes the core fraction
    // state and asks for no centre distances; the type task (false) passes 0 and asks for them.
    pass.coreFraction = mBlend ? kPlanetDetailRoadCoreFractionState : 0;
    pass.centreDistances = !mBlend;
    return drawRoadPass(getShaderName(), mMap.get(), pass, mRoads,
                        [this](ZDraw::Renderer* renderer) { return setShaderParameters(renderer); });
}

void DetailRoadTaskBase::onFinished(TaskContext* context, ZUtils::Result result)
{
    // The result has to be set before mMap is released below. After a failure no result is set,
    // but the textures and roads are still dropped.
    if (ZUtils::succeeded(result) && mMap)
        context->setResult(mMap.get());
    mSources.clear();
    mMap.reset();
    mRoads.clear();
}

ZUtils::Result DetailRoadHeightTask::setShaderParameters(ZDraw::Renderer* renderer)
{
    if (mRoads.empty())
        return ZUtils::kFailure;
    setRoadHeightParameters(renderer, mPlanet.get(), mChunk->getKey(), mMap.get());
    return ZUtils::kSuccess;
}

ZUtils::Result DetailRoadTypeTask::setShaderParameters(ZDraw::Renderer* renderer)
{
    if (mRoads.empty())
        return ZUtils::kFailure;
    // A temporary set of fields is filled from the fixed markings, so only the road type comes
    // from the maker, as it was when the task was constructed. Both marking widths are 0.2, above
    // zero, so setStates sends both groups.
    RoadTypeFields types;
    types.setRoad(mRoadType);
    types.setEdge(kEdgeMarkingType, kEdgeMarkingWidth, kEdgeMarkingOffset, false);
    types.setCentre(kCentreMarkingType, kCentreMarkingWidth, kCentreMarkingLength, kCentreMarkingSpacing);
    const ChunkKey key = mChunk->getKey();
    types.setStates(renderer, mPlanet->getChunkEdgeLength(key.group, key.level));
    return ZUtils::kSuccess;
}

bool RoadTypeFields::setRoad(uint8_t type)
{
    return replaceFields(std::tie(road), std::tie(type));
}

bool RoadTypeFields::setEdge(uint8_t type, float width, float offset, bool doubleLine)
{
    return replaceFields(std::tie(edgeType, edgeWidth, edgeOffset, edgeDoubleLine),
                         std::tie(type, width, offset, doubleLine));
}

void RoadTypeFields::getEdge(uint8_t* type, float* width, float* offset, bool* doubleLine) const
{
    std::tie(*type, *width, *offset, *doubleLine) = std::tie(edgeType, edgeWidth, edgeOffset, edgeDoubleLine);
}

bool RoadTypeFields::setCentre(uint8_t type, float width, float length, float spacing)
{
    return replaceFields(std::tie(centreType, centreWidth, centreLength, centreSpacing),
                         std::tie(type, width, length, spacing));
}

void RoadTypeFields::getCentre(uint8_t* type, float* width, float* length, float* spacing) const
{
    std::tie(*type, *width, *length, *spacing) = std::tie(centreType, centreWidth, centreLength, centreSpacing);
}

// A version 1 form holds the road type alone, version 2 adds the edge markings and version 3 the
// centre markings. Fields that the version lacks keep the values they had before the call. The
// offset is coded before the width, unlike the parameter order of setEdge.
ZUtils::Result RoadTypeFields::code(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = codec->codeUInt8("roadTypeID", &road);
    if (ZUtils::succeeded(result) && version >= 2) {
        result = codec->codeUInt8("edgeMarkingID", &edgeType);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("edgeMarkingOffset", &edgeOffset);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("edgeMarkingWidth", &edgeWidth);
        if (ZUtils::succeeded(result))
            result = codec->codeBool("edgeMarkingDoubleLine", &edgeDoubleLine);
    }
    if (ZUtils::succeeded(result) && version >= 3) {
        result = codec->codeUInt8("centreMarkingID", &centreType);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("centreMarkingWidth", &centreWidth);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("centreMarkingLength", &centreLength);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("centreMarkingSpacing", &centreSpacing);
    }
    return result;
}

void RoadTypeFields::setStates(ZDraw::Renderer* renderer, float chunkEdgeLength) const
{
    renderer->setState(kPlanetChunkEdgeLengthState, 0, chunkEdgeLength);
    renderer->setState(kPlanetDetailRoadTypeIdState, 0, int32_t(road));
    // A width of zero means no such marking: its type and sizes are then not sent at all, and the
    // renderer's states for them are left as they were.
    if (edgeWidth > 0.0f) {
        renderer->setState(kPlanetDetailRoadEdgeMarkingIdState, 0, int32_t(edgeType));
        renderer->setState(kPlanetDetailRoadEdgeMarkingWidthState, 0, edgeWidth);
        renderer->setState(kPlanetDetailRoadEdgeMarkingOffsetState, 0, edgeOffset);
        renderer->setState(kPlanetDetailRoadEdgeMarkingDoubleLineState, 0, int32_t(edgeDoubleLine ? 1 : 0));
    }
    if (centreWidth > 0.0f) {
        renderer->setState(kPlanetDetailRoadCentreMarkingIdState, 0, int32_t(centreType));
        renderer->setState(kPlanetDetailRoadCentreMarkingWidthState, 0, centreWidth);
        renderer->setState(kPlanetDetailRoadCentreMarkingLengthState, 0, centreLength);
        renderer->setState(kPlanetDetailRoadCentreMarkingSpacingState, 0, centreSpacing);
    }
}

ZUtils::Result DetailRoadTypeModifierImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A newer form is refused before any field is touched.
    if (version > 3)
        return ZUtils::raiseError(ZUtils::kFailure);
    const ZUtils::Result result = codeRoadModifierFields(codec);
    return ZUtils::succeeded(result) ? mTypes.code(codec, version) : result;
}

} // namespace HV
