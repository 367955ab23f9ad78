/*
 * Holds a building's mesh and its position within its chunk, and stores both. The setters mark the
 * object modified only when a value really changes, so setting the same value again costs nothing
 * downstream.
 */
#include "PlanetBuildingImpl.h"

#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/ResolveNow.h"

namespace HV {

namespace {

// The codec flags of the building's mesh.
constexpr uint32_t kMeshFlags = 1;

} // namespace

void PlanetBuildingImpl::markModified()
{
    ZScene::markModified(static_cast<PlanetBuilding*>(this));
}

ZUtils::Result PlanetBuildingImpl::setMesh(ZScene::Mesh* mesh)
{
    if (mesh != mMesh.get()) {
        mMesh = mesh;
        markModified();
    }
    return ZUtils::kSuccess;
}

// The copied pointer is detached, so the caller receives a reference of its own to release;
// without a mesh it gets null and kFailure.
ZUtils::Result PlanetBuildingImpl::getMesh(ZScene::Mesh** out)
{
    *out = ZUtils::Ptr<ZScene::Mesh>(mMesh).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result PlanetBuildingImpl::setPosition(const ZMath::Vec2<float>& position)
{
    if (position.x != mPosition.x || position.y != mPosition.y) {
        mPosition = position;
        markModified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetBuildingImpl::getPosition(ZMath::Vec2<float>* position)
{
    *position = mPosition;
    return ZUtils::kSuccess;
}

// Climbs from `key` to the building's level, mapping the key's square into each parent: halved,
// and moved up by a half where the coordinate is odd. Two levels down, x = 6 gives [0, 0.5], then
// [0.5, 0.75], so a position of 0.6 becomes 0.4. A building beside the square gives values outside
// 0 to 1.
ZUtils::Result PlanetBuildingImpl::getPositionInChunk(const ChunkKey& key, ZMath::Vec2<float>* position)
{
    if (key.level < mKey.level)
        return ZUtils::kFailure;
    float min[2] = {0.0f, 0.0f}, max[2] = {1.0f, 1.0f};
    ChunkKey k = key;
    while (k.level > mKey.level) {
        for (int axis = 0; axis < 2; ++axis) {
            const bool odd = ((axis == 0 ? k.x : k.y) & 1u) != 0;
            min[axis] = min[axis] * 0.5f + (odd ? 0.5f : 0.0f);
            max[axis] = max[axis] * 0.5f + (odd ? 0.5f : 0.0f);
        }
        k = k.parent();
    }
    *position =
        ZMath::Vec2<float>((mPosition.x - min[0]) / (max[0] - min[0]), (mPosition.y - min[1]) / (max[1] - min[1]));
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetBuildingImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::raiseError(ZUtils::kFailure);
    const ZUtils::Result result = ZIO::codeObjectLink(codec, "mesh", mMesh, kMeshFlags);
    if (ZUtils::failed(result))
        return result;
    return codec->codeVec2f("position", &mPosition);
}

} // namespace HV
