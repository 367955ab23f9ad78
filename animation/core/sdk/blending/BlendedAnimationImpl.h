// The blended animation ("ZAnimation::BlendedAnimationImpl"): the weighted mix of the
// animations of a blend space's points at the blender's current parameters. The
// weights come from linear interpolation over the points (and points extrapolated
// around them) and are computed again only after a parameter changed.
#pragma once

#include <utility>
#include <vector>

#include "BlenderImpl.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/LinearInterpolator.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class BlendPlayoutImpl;

class BlendedAnimationImpl final : public ZUtils::ImplementAggregatable<Animation, ZIO::Persistent> {
public:
    // (animation, weight) pairs in the order of the animations' addresses.
    using Weights = std::vector<std::pair<ZUtils::Ptr<Animation>, float>>;

    explicit BlendedAnimationImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ~BlendedAnimationImpl() override;

    // Builds the interpolation over the space's points and attaches to the blender.
    void setUp(AnimationBlenderInternal* blender, AnimationBlendSpace* space);

    // The blended duration of the current weights (0.01 at least).
    float getDuration() override;
    ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) override;
    // One playout per attribute, shared by every binding of it.
    ZUtils::Result createPlayout(uint32_t id, uint32_t slot, Playout** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kBlendedAnimationClass, 1);
    }
    // Version 1: "blenderBase", "blendSpace"; onLoaded sets up.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // From the blender: the dimension's parameter has this value.
    void setParameter(uint32_t dimension, float value);
    const std::vector<uint32_t>& dimensions() const { return mDimensions; }
    // From the blend playouts.
    void recompute();
    const Weights& weights() const { return mWeights; }
    bool weightsChanged() const { return mWeightsChanged; }
    int32_t changeCounter() const { return mChangeCounter; }
    void playoutGone(BlendPlayoutImpl* playout);

private:
    struct Entry {
        uint32_t id;
        uint32_t slot;
        BlendPlayoutImpl* playout; // not counted
    };

    void extrapolate();
    static void addWeighted(Weights& into, const Weights& from, float scale);

    ZUtils::Ptr<AnimationBlenderInternal> mBlender;
    ZUtils::Ptr<AnimationBlendSpace> mSpace;
    std::vector<uint32_t> mDimensions;
    ZMath::LinearInterpolator mInterpolator;
    std::vector<Weights> mPointWeights;
    std::vector<float> mLowCorner;
    std::vector<float> mHighCorner;
    std::vector<float> mPosition;
    int32_t mChangeCounter = 0;
    int32_t mComputedCounter = -1;
    Weights mWeights;
    bool mWeightsChanged = false;
    float mDuration = 0.01f;
    unsigned int mSimplexHint = 0;
    std::vector<Entry> mEntries;
};

} // namespace ZAnimation
