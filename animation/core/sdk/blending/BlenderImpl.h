// The blender ("ZAnimation::CAnimationBlender"): one float parameter per blend
// dimension, offered as writable attributes, and the maker of blended animations,
// which it tells of every parameter change.
#pragma once

#include <map>
#include <vector>

#include "zanimation/Blend.h"
#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class BlendedAnimationImpl;

// What passes between a blender and the blended animations it made.
class AnimationBlenderInternal : public AnimationBlender {
public:
    Z_INTERFACE(AnimationBlenderInternal, AnimationBlender, "{025DAB16-D609-11DA-8CCC-000A3A67CB55}");

    // Registers the animation (not counted) and hands it the current parameters.
    virtual void attach(BlendedAnimationImpl* animation) = 0;
    virtual void detach(BlendedAnimationImpl* animation) = 0;
};

class AnimationBlenderImpl final
    : public ZUtils::ImplementAggregatable<AnimationBlenderInternal, ZIO::Persistent, ZShell::AttributeOwner> {
public:
    explicit AnimationBlenderImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ~AnimationBlenderImpl() override;

    // The parameter's float attribute (slot 0), made on first request; kFailure for a
    // symbol that is no parameter or another slot.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    ZUtils::Result createBlendedAnimation(AnimationBlendSpace* space, Animation** out) override;
    ZUtils::Result createBlendedAnimations(ZShell::ObjectSet* spaces, ZShell::ObjectSet* animations) override;

    void attach(BlendedAnimationImpl* animation) override;
    void detach(BlendedAnimationImpl* animation) override;

    ZUtils::Result attributeAdded(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;
    // Hands the new value to every attached animation that has the dimension.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAnimationBlender::kCLSID, 1);
    }
    // Version 1: "count", then per parameter "id" and "vaue".
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Parameter {
        float value = 0.0f;
        // Not held: it tells the blender when it goes.
        ZShell::FloatAttribute* attribute = nullptr;
    };

    ZShell::FloatAttribute* attributeOf(uint32_t id, Parameter& parameter);

    std::map<uint32_t, Parameter> mParameters;
    std::vector<BlendedAnimationImpl*> mAttached;
};

} // namespace ZAnimation
