/*
 * Holds the data that blended animations are built from: a point pairs an animation with
 * (dimension id, value) coordinates, and a space keeps an ordered list of points, with addPoint
 * refusing one it already holds. Changes made through the setters, addPoint and removePoint mark
 * the object modified. Each class reads and writes through a single persist routine, and a space
 * that was read needs onLoaded afterwards to drop the slots that stayed empty.
 */
#include "BlendPointImpl.h"

#include <algorithm>

#include "MarkModified.h"
#include "PersistObject.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"

namespace ZAnimation {

// Replaces all coordinates with copies. A count of 0 clears them, and only then may both arrays be
// null.
ZUtils::Result AnimationBlendPointImpl::setCoordinates(uint32_t count, const uint32_t dimensions[],
                                                       const float values[])
{
    if (count > 0 && (!dimensions || !values))
        return ZUtils::kInvalidData;
    mCoordinates.clear();
    for (uint32_t i = 0; i < count; ++i)
        mCoordinates.emplace_back(dimensions[i], values[i]);
    markModified(static_cast<AnimationBlendPoint*>(this));
    return ZUtils::kSuccess;
}

// Works in two calls: with *count 0 it only reports how many coordinates are held; otherwise it
// fills up to *count of them and sets *count to the number held, not the number written. With 3
// held and *count 2, two are written and *count becomes 3. One of the arrays may be null, but not
// both.
ZUtils::Result AnimationBlendPointImpl::getCoordinates(uint32_t* count, uint32_t dimensions[], float values[])
{
    uint32_t held = static_cast<uint32_t>(mCoordinates.size());
    if (*count == 0) {
        *count = held;
        return ZUtils::kSuccess;
    }
    if (!dimensions && !values)
        return ZUtils::kInvalidData;
    uint32_t n = std::min(*count, held);
    *count = held;
    for (uint32_t i = 0; i < n; ++i) {
        if (dimensions)
            dimensions[i] = mCoordinates[i].first;
        if (values)
            values[i] = mCoordinates[i].second;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlendPointImpl::setAnimation(Animation* animation)
{
    mAnimation = animation;
    markModified(static_cast<AnimationBlendPoint*>(this));
    return ZUtils::kSuccess;
}

// The caller receives its own reference; with no animation set the result is null and still
// kSuccess.
ZUtils::Result AnimationBlendPointImpl::getAnimation(Animation** out)
{
    *out = ZUtils::Ptr<Animation>(mAnimation).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlendPointImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    size_t size = mCoordinates.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "point", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // Read into a separate list, so the coordinates held until now are replaced in one step;
        // when reading stops early, the complete pairs so far are kept.
        std::vector<std::pair<uint32_t, float>> read;
        for (size_t i = 0; i < size; ++i) {
            std::pair<uint32_t, float> coordinate{0, 0.0f};
            // A coordinate that fails to read leaves the stream out of step: they end there.
            if (ZUtils::failed(codec->codeSymbol("id", &coordinate.first)) ||
                ZUtils::failed(codec->codeFloat("value", &coordinate.second)))
                break;
            read.push_back(coordinate);
        }
        mCoordinates.swap(read);
    } else {
        for (auto& coordinate : mCoordinates) {
            if (ZUtils::failed(result = codec->codeSymbol("id", &coordinate.first)) ||
                ZUtils::failed(result = codec->codeFloat("value", &coordinate.second)))
                return result;
        }
    }
    if (ZUtils::failed(result = codec->endGroup("point")))
        return result;
    return persistObject(codec, "animation", mAnimation);
}

ZUtils::Result AnimationBlendSpaceImpl::addPoint(AnimationBlendPoint* point)
{
    auto same = [point](const ZUtils::Ptr<AnimationBlendPoint>& held) { return held.get() == point; };
    // Points are compared by address, so two points with equal coordinates are both accepted.
    if (!point || std::find_if(mPoints.begin(), mPoints.end(), same) != mPoints.end())
        return ZUtils::kFailure;
    mPoints.emplace_back(point);
    markModified(static_cast<AnimationBlendSpace*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlendSpaceImpl::getPoints(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector points;
    if (!points)
        return ZUtils::lastError();
    points->reserve(static_cast<uint32_t>(mPoints.size()));
    for (auto& point : mPoints) {
        // A slot may still be empty before onLoaded has run.
        ZUtils::Unknown* item = point.get();
        if (item)
            points->add(1, &item);
    }
    *out = points.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlendSpaceImpl::removePoint(AnimationBlendPoint* point)
{
    auto found = std::find_if(mPoints.begin(), mPoints.end(),
                              [point](const ZUtils::Ptr<AnimationBlendPoint>& held) { return held.get() == point; });
    // The null test matters even after the search, since a null argument would match an empty
    // slot.
    if (!point || found == mPoints.end())
        return ZUtils::kFailure;
    mPoints.erase(found);
    markModified(static_cast<AnimationBlendSpace*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlendSpaceImpl::onLoaded()
{
    // Has to come after the points were delivered into their slots, as erasing moves the later
    // ones.
    std::erase_if(mPoints, [](const ZUtils::Ptr<AnimationBlendPoint>& point) { return !point; });
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlendSpaceImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    size_t size = mPoints.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "points", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // A point stored on its own may be delivered later, when its database has loaded
        // it, into its slot: the slots are the space's own (empty ones are passed over).
        mPoints.assign(size, nullptr);
        // When the list ends early the remaining slots stay null: with 5 stored and the end met at
        // the third, the vector keeps its size of 5 until onLoaded shortens it.
        for (auto& point : mPoints)
            if (ZIO::storedListEnds(persistObject(codec, "element", point)))
                break;
    } else {
        for (auto& point : mPoints)
            if (ZUtils::failed(result = persistObject(codec, "element", point)))
                return result;
    }
    return codec->endGroup("points");
}

} // namespace ZAnimation
