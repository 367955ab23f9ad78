/*
 * Runs a ray through an intersectable target and flattens the nested hit records into a list. The
 * query's intersect creates the list and has fill walk the records once; getHit then only reads
 * what was stored. A ray that hits nothing still succeeds and gives an empty list, so failure
 * codes are left for a bad target or a failed test.
 */
#include "IntersectionQueryImpl.h"

#include <algorithm>

#include "zmath/Matrix.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zsdescriptions/DescriptionServices.h"

namespace ZStudioHost {

void HitListImpl::fill(ZScene::Intersection* record)
{
    mHits.clear();
    ZUtils::Ptr<ZScene::Intersection> innermost;
    // The walk ends at a failed step, a null record or a record that names itself as its inner
    // one, which would otherwise loop forever.
    for (ZUtils::Ptr<ZScene::Intersection> at(record); at;) {
        ZUtils::Ptr<ZUtils::Unknown> node;
        if (ZUtils::succeeded(at->getNode(node.put())) && node)
            mHits.push_back(node);
        innermost = at;
        ZUtils::Ptr<ZScene::Intersection> inner;
        if (ZUtils::failed(at->getSubIntersection(inner.put())) || inner.get() == at.get())
            break;
        at = inner;
    }
    // The walk met the target first: zone, layer, mesh is turned into mesh, layer, zone.
    std::reverse(mHits.begin(), mHits.end());
    ZMath::Vec3<float> local{};
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    if (innermost && ZUtils::succeeded(innermost->getCoord(local))) {
        innermost->getMatrix(world);
        // With w at 1 the matrix's translation applies to the point too.
        const ZMath::Vec4f placed = ZMath::Vec4f(local.x, local.y, local.z, 1.0f) * world;
        mPoint = ZMath::Vec3<float>(placed.x, placed.y, placed.z);
    }
}

ZUtils::Result HitListImpl::getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point)
{
    *node = nullptr;
    if (index >= mHits.size())
        return ZStudio::raiseIndexError();
    *node = ZUtils::Ptr<ZUtils::Unknown>(mHits[index]).detach();
    if (point)
        *point = mPoint;
    return ZUtils::kSuccess;
}

ZUtils::Result IntersectionQueryImpl::intersect(ZUtils::Unknown* target, const ZMath::Rayf& ray, uint32_t flags,
                                                ZStudio::HitList** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZScene::Intersectable> tested;
    if (!target || ZUtils::failed(tested.query(target)))
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZScene::Intersection> record;
    const ZUtils::Result result = tested->intersect(ray, flags, nullptr, record.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<HitListImpl> hits = ZUtils::make<HitListImpl>();
    if (!hits)
        return ZUtils::kFailure;
    if (result == ZUtils::kSuccess && record)
        hits->fill(record.get());
    *out = hits.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
