// The planet's chunks: its root faces and their level-of-detail nodes, the corner chunks
// of a fractal planet, the default chunk renderer, the road grids, and the intersection
// of a direction with the surface.
#include <math.h>

#include "BaseShape.h"
#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "planet/ChunkAssets.h"
#include "zmath/Scalar.h"
#include "zutils/LogSite.h"

namespace HV {

// Frees the old roots first, so it can be called again for a rebuild. The topology and the node
// context are filled before makeRootNodes uses them.
ZUtils::Result PlanetImpl::buildRootNodes()
{
    releaseRootNodes();
    mGroups.build(*mShape);
    buildPatchTopology(static_cast<uint32_t>(mTessellation), PlanetManagerImpl::extrudesChunkEdges(), mTopology);
    mNodeContext.pool = &mNodePool;
    mNodeContext.chunks = &mChunks;
    mNodeContext.radius = getRadius();
    mNodeContext.referenceRadius = getInitialRadius();
    mNodeContext.heightScale = mHeightScale;
    mNodeContext.heightImages = &mHeightImages;
    mNodeContext.detailStartLevel = getTextureSpaceLevel();
    mNodePool.setContext(&mTopology, &mNodeContext);
    // A failure may leave some roots made; they are released so that the planet holds either a
    // full set or none.
    if (!makeRootNodes(*mShape, mNodeContext, mRootNodes)) {
        releaseRootNodes();
        return ZUtils::kFailure;
    }
    if (mFractalHeight)
        requestFractalCorners();
    return ZUtils::kSuccess;
}

// Records the four level 1 chunks of each group, so ten groups make 40 records. Without a map
// there is nothing to record, which counts as success.
ZUtils::Result PlanetImpl::requestFractalCorners()
{
    if (!mFirstExtrapolatedMap)
        return ZUtils::kSuccess;
    for (uint32_t group = 0; group < getGroupCount(); ++group)
        for (uint32_t x = 0; x < 2; ++x)
            for (uint32_t y = 0; y < 2; ++y)
                mFirstExtrapolatedMap->record(2, ChunkKey{group, 1, x, y});
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getFirstExtrapolatedMap(PlanetFirstExtrapolatedMap** out)
{
    return ZUtils::handOutOrFail(mFirstExtrapolatedMap, out);
}

void PlanetImpl::releaseRootNodes()
{
    // Roots enter the tree only with the first level-of-detail run. From then on the tree destroys
    // them with its other nodes; before that it is empty and they are destroyed here one by one.
    // Doing both would destroy a root twice.
    if (mNodeTree.firstLeaf() || mNodeTree.firstMergeCandidate())
        mNodeTree.destroyAll();
    else
        for (PlanetNode* root : mRootNodes)
            root->destroy();
    // The pointers dangle after the destruction above. An empty list also makes intersect answer
    // kFalse.
    mRootNodes.clear();
    mHeightImages.clear();
}

// Takes the renderer from the asset of a default-constructed chunk key. On failure the caller gets
// null; on success detach passes the reference on to the caller.
ZUtils::Result PlanetImpl::getDefaultChunkRenderer(Renderer** out)
{
    *out = nullptr;
    ZUtils::Ptr<ChunkAssetMaker> asset;
    if (!mChunkStore || ZUtils::failed(mChunkStore->getChunkAsset(ChunkKey{}, asset.put())) || !asset)
        return ZUtils::kFailure;
    ZUtils::Ptr<Renderer> renderer;
    asset->getRenderer(renderer.put());
    if (!renderer)
        return ZUtils::kFailure;
    *out = renderer.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::buildRoadGrids(ZDraw::Renderer* device)
{
    if (mRoadRender)
        mRoadGrids.build(device);
    return ZUtils::kSuccess;
}

// The direction may have any length, since it is scaled to 1 before the roots see it. The roots
// are tried in list order and the first hit ends the search. A planet without roots answers
// kFalse, a miss on every root an error.
ZUtils::Result PlanetImpl::intersect(const ZMath::Vec3<float>& direction, float* distance)
{
    if (mRootNodes.empty())
        return ZUtils::kFalse;
    const float squared = ZMath::dot(direction, direction);
    const ZMath::Vec3<float> unit = direction * ZMath::invSqrtf(squared);
    // Catches a zero direction and one with a non-finite component alike.
    if (!(ZMath::dot(unit, unit) >= 0.001f))
        return ZUtils::kFailure;
    for (PlanetNode* root : mRootNodes)
        if (root->intersect(unit, distance))
            return ZUtils::kSuccess;
    return ZUtils::raiseError(ZUtils::kFailure);
}

} // namespace HV
