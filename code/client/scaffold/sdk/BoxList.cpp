#include "BoxList.h"

#include "zutils/Ptr.h"

namespace HV {

void BoxList::add(const ZMath::Box4f& box, ZScene::Intersectable* key)
{
    if (mBounds.valid())
        mBounds.add(box);
    if (mItems.capacity() == mItems.size())
        mItems.reserve(mItems.empty() ? 16 : mItems.size() * 2);
    mItems.push_back(Item{box, key});
}

void BoxList::remove(ZScene::Intersectable* key)
{
    mBounds.invalidate();
    for (auto it = mItems.begin(); it != mItems.end(); ++it) {
        if (it->key == key) {
            mItems.erase(it);
            return;
        }
    }
}

const ZMath::Box4f& BoxList::getBounds()
{
    if (!mBounds.valid()) {
        for (const Item& item : mItems)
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
    ZMath::Rayf working = ray;
    ZUtils::Ptr<ZScene::Intersection> held;
    for (const Item& item : mItems) {
        if (!item.box.intersects(working, nullptr))
            continue;
        if (filter && !filter->accept(item.key))
            continue;
        ZUtils::Ptr<ZScene::Intersection> hit;
        if (item.key->intersect(working, nearest ? 1 : 0, filter, hit.put()) != ZUtils::kSuccess || !hit)
            continue;
        if (!nearest) {
            *out = hit.detach();
            return ZUtils::kSuccess;
        }
        ZMath::Vec3<float> position;
        hit->getCoord(position);
        working.moveEndPoint(position);
        held = std::move(hit);
    }
    if (!held)
        return ZUtils::kFalse;
    *out = held.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
