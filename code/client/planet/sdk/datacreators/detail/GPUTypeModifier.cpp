/*
 * Draws the chunk's roads into a material type map that the base class has produced. The
 * constructor decides from the switches and the modify list whether to modify, and execute
 * withdraws that decision when the chunk turns out to have no roads. execute can run more than
 * once for a chunk, so the road lookup and the centre distance choice are kept in members.
 */
#include "GPUTypeModifier.h"

#include <tuple>

#include "ChunkRoads.h"
#include "RoadDrawing.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "zio/StoredVersion.h"

namespace HV {

GPUTypeModifier::GPUTypeModifier(GPUTypeModifierMakerImpl* maker, ChunkRuntime* chunk)
    : GPUClipUnpackExtrapolator(maker, chunk), mTypeMaker(maker)
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    // mPlanet is tested here, which is what lets execute and setRoadParameters use it unchecked
    // when modifying.
    mModify = manager && manager->getRoads() && mPlanet && mPlanet->isRoadRender() && manager->getDetailRender() &&
              maker->isChunkModified(mKey);
}

void GPUTypeModifier::beforeOwnClip(PlanetFirstExtrapolatedMap* extrapolated)
{
    if (!extrapolated)
        return;
    const uint32_t type = mMaker->getDataType();
    for (uint32_t j = 0; j < 2; ++j)
        for (uint32_t k = 0; k < 2; ++k) {
            // Each level halves the chunk in both directions: chunk x 5, y 3 has children x 10 and
            // 11, y 6 and 7 one level down.
            const ChunkKey child{mKey.group, mKey.level + 1, 2 * mKey.x + j, 2 * mKey.y + k};
            // The map answers 0 when the chunk or an ancestor is recorded.
            if (extrapolated->find(type, child) != ZUtils::kSuccess && clipPresence(child) == ClipPresence::kAbsent)
                extrapolated->record(type, child);
        }
}

ZUtils::Result GPUTypeModifier::execute(TaskContext* context)
{
    // The lookup needs mResult and is done once, although a scaled copy makes execute run again
    // for the road pass.
    if (mModify && !mRoadsLooked) {
        mRoadsLooked = true;
        const ZUtils::Result result = loadChunkRoads(mChunk.get(), mResult.get(), mRoads);
        // Plain kSuccess means that there are no roads to draw; a different non-failing result
        // leaves mModify set and the road pass goes ahead.
        if (ZUtils::failed(result) || result == ZUtils::kSuccess) {
            mModify = false;
            if (ZUtils::failed(result))
                return result;
        }
    }
    if (ZUtils::Result result; extrapolateBeforeModifying(context, mModify, result))
        return result;
    RoadPass pass;
    pass.planet = mPlanet.get();
    pass.key = mKey;
    std::tie(pass.width, pass.height) = mResult->getSize();
    // The parameters decide whether the roads are handed their distances.
    return drawRoadPass("up-detail-road-type", mResult.get(), pass, mRoads, [&](ZDraw::Renderer* renderer) {
        const ZUtils::Result result = setRoadParameters(renderer);
        // drawRoadPass holds pass by reference and reads this flag only after the callback, so a
        // change made here still reaches drawRoads.
        pass.centreDistances = mCentreDistances;
        return result;
    });
}

ZUtils::Result GPUTypeModifier::setRoadParameters(ZDraw::Renderer* renderer)
{
    const RoadTypeFields& types = mTypeMaker->types();
    types.setStates(renderer, mPlanet->getChunkEdgeLength(mKey.group, mKey.level));
    // Distances along the road are needed only for centre markings, so a centre width of 0 leaves
    // them out.
    if (types.centreWidth > 0.0f)
        mCentreDistances = true;
    return ZUtils::kSuccess;
}

ZUtils::Result GPUTypeModifierMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = codeModifierFields(codec);
    // Every road and marking field is stored, whatever the version.
    if (ZUtils::succeeded(result))
        result = mTypes.code(codec, 3);
    return result;
}

} // namespace HV
