/*
 * Keeps parameter values by id and passes them to the blended animations attached to it. Attaching
 * an animation creates the parameters for its dimensions; attributes are made on demand over a
 * parameter's value, and a change reported for one is sent to the attached animations, which
 * recompute later. The attribute pointers in the table hold no reference, so attributeRemoved has
 * to clear them.
 */
#include "BlenderImpl.h"

#include <algorithm>

#include "BlendedAnimationImpl.h"
#include "MarkModified.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zutils/EnumWalk.h"

namespace ZAnimation {

AnimationBlenderImpl::~AnimationBlenderImpl()
{
    // Attributes still held elsewhere must not reach the parameters from now on.
    for (auto& [id, parameter] : mParameters)
        if (parameter.attribute)
            parameter.attribute->detach();
}

// Returns a reference that belongs to the caller, or null when the attribute could not be made.
// The attribute is given the address of parameter.value, so the parameter must not move until the
// attribute is detached or gone.
ZShell::FloatAttribute* AnimationBlenderImpl::attributeOf(uint32_t id, Parameter& parameter)
{
    if (!parameter.attribute) {
        ZUtils::Ptr<ZShell::FloatAttribute> made = ZUtils::make<ZShell::FloatAttribute>(
            id, 0u, &parameter.value, false, static_cast<ZShell::AttributeOwner*>(this));
        parameter.attribute = made.get();
        return made.detach();
    }
    parameter.attribute->addRef();
    return parameter.attribute;
}

// Only slot 0 exists, and an unknown id fails rather than creating a parameter. A null `out`
// merely asks whether the attribute exists.
ZUtils::Result AnimationBlenderImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    auto found = mParameters.find(id);
    if (slot != 0 || found == mParameters.end())
        return ZUtils::kFailure;
    if (!out)
        return ZUtils::kSuccess;
    *out = attributeOf(id, found->second);
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result AnimationBlenderImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector attributes;
    if (!attributes)
        return ZUtils::lastError();
    for (auto& [id, parameter] : mParameters) {
        ZUtils::Ptr<ZShell::FloatAttribute> attribute;
        // attributeOf has already counted this reference; attach takes it over.
        attribute.attach(attributeOf(id, parameter));
        ZUtils::Unknown* item = static_cast<ZShell::Attribute*>(attribute.get());
        if (item)
            attributes->add(1, &item);
    }
    *out = attributes.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlenderImpl::createBlendedAnimation(AnimationBlendSpace* space, Animation** out)
{
    *out = nullptr;
    if (!space)
        return ZUtils::kFailure;
    auto* animation = new (ZUtils::CAllocator::theAllocator()) BlendedAnimationImpl(nullptr);
    if (!animation)
        return ZUtils::kFailure;
    // setUp also enters the animation in mAttached, through attach.
    animation->setUp(this, space);
    *out = animation;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlenderImpl::createBlendedAnimations(ZShell::ObjectSet* spaces, ZShell::ObjectSet* animations)
{
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    ZUtils::Result result = spaces->getKeys(keys.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::forEachItem(keys.get(), [&](uint32_t key) {
        ZUtils::Ptr<AnimationBlendSpace> space;
        ZUtils::Ptr<Animation> blended;
        // A key whose space is absent or cannot be blended is passed over; the others keep their
        // keys, and the result is still kSuccess.
        if (ZUtils::succeeded(spaces->getObject(key, AnimationBlendSpace::kIID, space.putVoid())) && space &&
            ZUtils::succeeded(createBlendedAnimation(space.get(), blended.put())))
            animations->addObject(key, blended.get());
    });
    return ZUtils::kSuccess;
}

void AnimationBlenderImpl::attach(BlendedAnimationImpl* animation)
{
    mAttached.push_back(animation);
    // operator[] creates a parameter not seen before, so a dimension can be reached through
    // getAttribute once an animation uses it. An existing parameter keeps its value, and the
    // animation starts from that.
    for (uint32_t dimension : animation->dimensions())
        animation->setParameter(dimension, mParameters[dimension].value);
}

void AnimationBlenderImpl::detach(BlendedAnimationImpl* animation)
{
    // An animation that is not in the list is ignored.
    auto found = std::find(mAttached.begin(), mAttached.end(), animation);
    if (found != mAttached.end())
        mAttached.erase(found);
}

// The parameter's attribute is recorded by its maker, attributeOf.
ZUtils::Result AnimationBlenderImpl::attributeAdded(uint32_t, uint32_t, ZShell::Attribute*)
{
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlenderImpl::attributeRemoved(uint32_t id, uint32_t, ZShell::Attribute* attribute)
{
    auto found = mParameters.find(id);
    // The pointer is compared so that a removal does not clear a different attribute recorded
    // under the same id.
    if (found != mParameters.end() && found->second.attribute == attribute)
        found->second.attribute = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlenderImpl::attributeChanged(uint32_t id, uint32_t, ZShell::Attribute* attribute)
{
    // Comes before the test below, so a call with id 0 or no attribute marks the blender modified
    // but reaches no animation.
    markModified(static_cast<AnimationBlenderInternal*>(this));
    if (!attribute || id == 0)
        return ZUtils::kSuccess;
    float value = attribute->getFloat();
    for (BlendedAnimationImpl* animation : mAttached)
        animation->setParameter(id, value);
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationBlenderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    size_t count = mParameters.size();
    ZUtils::Result result = ZIO::codeStoredCount(codec, "count", count);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        for (size_t i = 0; i < count; ++i) {
            uint32_t id = 0;
            float value = 0.0f;
            // Reading and writing must use the same keys, "vaue" as it stands included.
            if (ZUtils::failed(result = codec->codeSymbol("id", &id)) ||
                ZUtils::failed(result = codec->codeFloat("vaue", &value)))
                return result;
            // Values are merged into the table: an id already present takes the stored value, and
            // ids not in the stream stay. After a failure the pairs read so far remain.
            mParameters[id].value = value;
        }
        return ZUtils::kSuccess;
    }
    for (auto& [id, parameter] : mParameters) {
        // The table's keys are const and codeSymbol takes a writable pointer, hence the copy.
        uint32_t symbol = id;
        if (ZUtils::failed(result = codec->codeSymbol("id", &symbol)) ||
            ZUtils::failed(result = codec->codeFloat("vaue", &parameter.value)))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
