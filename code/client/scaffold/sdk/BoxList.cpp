/*
 * Keeps the union of the boxes lazily, growing it while it is valid and recomputing it from the
 * items otherwise, so that a ray missing the union never reaches the items.
 */
#include "BoxList.h"

namespace HV {

void BoxList::add(const ZMath::Box4f& box, ZScene::Intersectable* key)
{
    // An invalid union stays invalid here: growing it by this box alone would make it look
    // complete while the earlier items were left out.
    if (mBounds.valid())
        mBounds.add(box);
    if (mItems.capacity() == mItems.size())
        mItems.reserve(mItems.empty() ? 16 : mItems.size() * 2);
    mItems.push_back(ZScene::BoxedIntersectable{box, key});
}

void BoxList::remove(ZScene::Intersectable* key)
{
    mBounds.invalidate();
    for (auto it = mItems.begin(); it != mItems.end(); ++it) {
        if (it->object == key) {
            mItems.erase(it);
            return;
        }
    }
}

const ZMath::Box4f& BoxList::getBounds()
{
    if (!mBounds.valid()) {
        for (const ZScene::BoxedIntersectable& item : mItems)
            mBounds.add(item.box);
    }
    return mBounds;
}

ZUtils::Result BoxList::intersect(const ZMath::Rayf& ray, bool nearest, ZScene::IntersectionFilter* filter,
                                  ZScene::Intersection** out)
{
    *out = nullptr;
    if (!getBounds().intersects(ray, nullptr))
        return ZUtils::kFalse;
    return ZScene::intersectBoxed(mItems, ray, nearest ? ZScene::kNearestHit : 0, filter, out);
}

} // namespace HV
