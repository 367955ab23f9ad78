/*
 * Turns a blend space into weights per animation at the current parameter position. setUp collects
 * the points, their dimensions and the animated attributes, adds extrapolated points around them
 * and attaches to the blender, which sends parameter values in through setParameter. That call
 * only stores the value and advances a change counter; recompute interpolates later, when a
 * duration or a playout is asked for. Blend playouts compare the same counter to see whether their
 * value is out of date.
 */
#include "BlendedAnimationImpl.h"

#include <algorithm>
#include <cmath>

#include "BlendPlayoutImpl.h"
#include "PersistObject.h"
#include "zio/StoredVersion.h"
#include "zutils/EnumWalk.h"

namespace ZAnimation {

namespace {

// Doublings of the extrapolation distance before the cover is given up.
constexpr int kMaxExtrapolations = 32;

ZMath::VecN<float> toVecN(const std::vector<float>& values)
{
    ZMath::VecN<float> v(static_cast<uint32_t>(values.size()), 0.0f);
    for (size_t i = 0; i < values.size(); ++i)
        v[static_cast<uint32_t>(i)] = values[i];
    return v;
}

} // namespace

// Takes this address out of the blender's list, through which parameter changes are sent.
BlendedAnimationImpl::~BlendedAnimationImpl()
{
    if (mBlender)
        mBlender->detach(this);
}

// May be called again: it first leaves the old blender and starts dimensions, points and counters
// afresh. The order matters: points are appended before the interpolator leaves edit mode, and
// mPosition has its size before attach, because attach calls setParameter at once.
void BlendedAnimationImpl::setUp(AnimationBlenderInternal* blender, AnimationBlendSpace* space)
{
    if (mBlender)
        mBlender->detach(this);
    mBlender = blender;
    mSpace = space;
    mWeightsChanged = false;
    mChangeCounter = 0;
    mSimplexHint = 0;
    // Differs from the change counter, so the first recompute does not return early.
    mComputedCounter = -1;
    mDimensions.clear();
    mPointWeights.clear();
    mInterpolator = ZMath::LinearInterpolator();
    ZUtils::Ptr<ZUtils::UnknownCollector> points;
    if (mSpace && ZUtils::succeeded(mSpace->getPoints(points.put())) && points) {
        ZUtils::Unknown* item = nullptr;
        while (points->next(1, &item, nullptr) == ZUtils::kSuccess) {
            ZUtils::Ptr<ZUtils::Unknown> held;
            held.attach(item);
            ZUtils::Ptr<AnimationBlendPoint> point;
            ZUtils::Ptr<Animation> animation;
            if (ZUtils::failed(point.query(item)) || ZUtils::failed(point->getAnimation(animation.put())) || !animation)
                continue;
            uint32_t count = 0;
            point->getCoordinates(&count, nullptr, nullptr);
            std::vector<uint32_t> ids(count);
            std::vector<float> values(count);
            if (count > 0)
                point->getCoordinates(&count, ids.data(), values.data());
            // A dimension the point does not name stays 0: with A and B known, a point naming only
            // B at 2 becomes (0, 2). An unseen id gets the next index, in order of first
            // appearance.
            std::vector<float> sample(mDimensions.size(), 0.0f);
            for (uint32_t i = 0; i < ids.size(); ++i) {
                auto at = std::find(mDimensions.begin(), mDimensions.end(), ids[i]);
                if (at == mDimensions.end()) {
                    mDimensions.push_back(ids[i]);
                    mInterpolator.setNumDimensions(static_cast<unsigned int>(mDimensions.size()), 0.0f);
                    sample.push_back(0.0f);
                    at = mDimensions.end() - 1;
                }
                sample[static_cast<size_t>(at - mDimensions.begin())] = values[i];
            }
            // mPointWeights[i] belongs to interpolator point i, so an entry is added only when
            // append succeeded. A point of the space stands for its own animation at full weight.
            if (ZUtils::succeeded(mInterpolator.append(toVecN(sample))))
                mPointWeights.push_back(Weights{{animation, 1.0f}});
            ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
            if (ZUtils::succeeded(animation->getAnimatedAttributes(pairs.put())) && pairs) {
                ZUtils::forEachItem(pairs.get(), [&](const ZUtils::SymbolPlusSlot& pair) {
                    bool known = std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) {
                        return e.id == pair.symbol && e.slot == pair.slot;
                    });
                    if (!known)
                        mEntries.push_back(Entry{pair.symbol, pair.slot, nullptr});
                });
            }
        }
    }
    size_t n = mDimensions.size();
    if (mInterpolator.numPoints() > 0 && n > 0) {
        mLowCorner.assign(n, INFINITY);
        mHighCorner.assign(n, -INFINITY);
        for (unsigned int p = 0; p < mInterpolator.numPoints(); ++p) {
            ZMath::RefVecN<float const> point;
            mInterpolator.get(point, p);
            for (uint32_t d = 0; d < n; ++d) {
                mLowCorner[d] = std::min(mLowCorner[d], point[d]);
                mHighCorner[d] = std::max(mHighCorner[d], point[d]);
            }
        }
        for (size_t d = 0; d < n; ++d) {
            // The box grows by its own extent on each side: values from 0 to 2 give -2 to 4. A
            // dimension with the same value in every point stays flat.
            float e = mHighCorner[d] - mLowCorner[d];
            mLowCorner[d] -= e;
            mHighCorner[d] += e;
        }
        extrapolate();
    }
    // A failure leaves the interpolator in edit mode: no weights are ever found.
    mInterpolator.setMode(ZMath::InterpolatorBase::kInterpolateMode);
    mPosition.assign(n, 0.0f);
    if (mBlender)
        mBlender->attach(this);
}

// Adds points around the real ones so that positions in the grown box can be interpolated too. The
// first distance is the box's diagonal, 6 for a single dimension from -2 to 4, and it doubles each
// round: 6, 12, 24. If no cover is found, nothing is added and the real points remain alone.
void BlendedAnimationImpl::extrapolate()
{
    float squared = 0.0f;
    for (size_t d = 0; d < mLowCorner.size(); ++d)
        squared += (mHighCorner[d] - mLowCorner[d]) * (mHighCorner[d] - mLowCorner[d]);
    float radius = std::sqrt(squared);
    ZUtils::Vector<ZMath::ExtrapolatedPoint> points;
    ZMath::VecN<float> low = toVecN(mLowCorner);
    ZMath::VecN<float> high = toVecN(mHighCorner);
    // The cover of the box grows with the distance; a box it never covers (or no
    // distance at all) ends the search instead of doubling for ever.
    for (int round = 0;; ++round) {
        if (round == kMaxExtrapolations || ZUtils::failed(mInterpolator.extrapolate(radius, points)))
            return;
        radius *= 2.0f;
        if (mInterpolator.extrapolatedEnough(low, high, points))
            break;
    }
    for (const ZMath::ExtrapolatedPoint& point : points) {
        // An extrapolated point has no animation of its own; its weights over earlier points are
        // turned into weights over their animations.
        Weights weights;
        for (const auto& weighted : point.weights)
            if (weighted.index < mPointWeights.size())
                addWeighted(weights, mPointWeights[weighted.index], weighted.weight);
        if (ZUtils::succeeded(mInterpolator.append(point.position)))
            mPointWeights.push_back(std::move(weights));
    }
}

// `into` must be sorted by animation address and stays so, with one entry per animation. Two
// points that share an animation and are found with weights 0.25 and 0.5 give it a single entry of
// 0.75. The fixed order is what lets recompute compare two sets element by element.
void BlendedAnimationImpl::addWeighted(Weights& into, const Weights& from, float scale)
{
    for (const auto& [animation, weight] : from) {
        auto at = std::lower_bound(into.begin(), into.end(), animation.get(),
                                   [](const auto& entry, Animation* a) { return entry.first.get() < a; });
        if (at != into.end() && at->first.get() == animation.get())
            at->second += weight * scale;
        else
            into.insert(at, {animation, weight * scale});
    }
}

void BlendedAnimationImpl::recompute()
{
    // Without dimensions there is nothing to look up, and weights and duration stay as they are.
    if (mComputedCounter == mChangeCounter || mDimensions.empty())
        return;
    Weights previous = mWeights;
    ZUtils::Vector<ZMath::InterpolatorBase::WeightedPoint> found;
    // When the lookup fails, the former weights stay in force.
    if (ZUtils::succeeded(mInterpolator.getValue(toVecN(mPosition), found, mSimplexHint))) {
        Weights weights;
        for (const auto& weighted : found)
            if (weighted.index < mPointWeights.size())
                addWeighted(weights, mPointWeights[weighted.index], weighted.weight);
        mWeights = std::move(weights);
    }
    mWeightsChanged = mWeights.size() != previous.size() ||
                      !std::equal(mWeights.begin(), mWeights.end(), previous.begin(),
                                  [](const auto& a, const auto& b) { return a.first.get() == b.first.get(); });
    // Lengths 2 and 4 at weights 0.25 and 0.75 give 0.5 + 3 = 3.5. The floor of 0.01 keeps
    // BlendPlayoutImpl from dividing by zero or by a negative sum.
    float duration = 0.0f;
    for (const auto& [animation, weight] : mWeights)
        duration += animation->getDuration() * weight;
    mDuration = duration <= 0.01f ? 0.01f : duration;
    mComputedCounter = mChangeCounter;
}

float BlendedAnimationImpl::getDuration()
{
    recompute();
    return mDuration;
}

// A dimension that no point uses is ignored. Several changes before the next recompute cost one
// interpolation.
void BlendedAnimationImpl::setParameter(uint32_t dimension, float value)
{
    auto at = std::find(mDimensions.begin(), mDimensions.end(), dimension);
    if (at == mDimensions.end())
        return;
    mPosition[static_cast<size_t>(at - mDimensions.begin())] = value;
    ++mChangeCounter;
}

ZUtils::Result BlendedAnimationImpl::getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector pairs;
    if (!pairs)
        return ZUtils::lastError();
    pairs->reserve(static_cast<uint32_t>(mEntries.size()));
    for (const Entry& entry : mEntries) {
        ZUtils::SymbolPlusSlot pair{entry.id, entry.slot};
        pairs->add(1, &pair);
    }
    *out = pairs.detach();
    return ZUtils::kSuccess;
}

// An attribute's playout is shared while it lives: the entry's pointer holds no reference and is
// cleared by playoutGone from the playout's destructor. The playout in turn holds this animation,
// so its pointer back stays valid. A new playout cannot be made while there are no weights, as its
// value kind would be unknown.
ZUtils::Result BlendedAnimationImpl::createPlayout(uint32_t id, uint32_t slot, Playout** out)
{
    *out = nullptr;
    recompute();
    auto entry =
        std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.id == id && e.slot == slot; });
    if (entry == mEntries.end())
        return ZUtils::kFailure;
    if (entry->playout) {
        entry->playout->addRef();
        *out = entry->playout;
        return ZUtils::kSuccess;
    }
    // The value kind is that of the first weighted animation's playout.
    if (mWeights.empty())
        return ZUtils::kFailure;
    ZUtils::Ptr<Playout> probe;
    if (ZUtils::failed(mWeights.front().first->createPlayout(id, slot, probe.put())) || !probe)
        return ZUtils::kFailure;
    uint32_t kind = probe->getType();
    probe = nullptr;
    auto* playout = new (ZUtils::CAllocator::theAllocator()) BlendPlayoutImpl(this, id, slot, kind);
    if (!playout)
        return ZUtils::kFailure;
    entry->playout = playout;
    *out = playout;
    return ZUtils::kSuccess;
}

void BlendedAnimationImpl::playoutGone(BlendPlayoutImpl* playout)
{
    for (Entry& entry : mEntries)
        if (entry.playout == playout)
            entry.playout = nullptr;
}

// Only the two references are stored; dimensions, points and weights are rebuilt by onLoaded.
ZUtils::Result BlendedAnimationImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    ZUtils::Result result;
    if (ZUtils::failed(result = persistObject(codec, "blenderBase", mBlender)) ||
        ZUtils::failed(result = persistObject(codec, "blendSpace", mSpace)))
        return result;
    return ZUtils::kSuccess;
}

ZUtils::Result BlendedAnimationImpl::onLoaded()
{
    // Moved out so that setUp finds no blender to detach from, as persist filled the member
    // without attaching. The locals keep both objects alive while setUp assigns the members.
    ZUtils::Ptr<AnimationBlenderInternal> blender = std::move(mBlender);
    ZUtils::Ptr<AnimationBlendSpace> space = mSpace;
    setUp(blender.get(), space.get());
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
