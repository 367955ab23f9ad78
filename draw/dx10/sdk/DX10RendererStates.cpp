// What is where: the typed setters and getters with the type and override checks; the
// light states; sampler and texture entries; render targets, winding and box
// visibility; lights, light lists and the current list.
#include <type_traits>

#include "DX10Light.h"
#include "DX10RendererImpl.h"
#include "DX10Sampler.h"
#include "DX10TextureBase.h"
#include "zdrawd3d/LightStates.h"
#include "zdrawstates/StateKeys.h"

namespace ZDraw {

// Checks the id against the type code of T before anything is stored, then leaves the override
// handling to setTypedState. The lambda is the storing step: the device states get the value
// first, and the user states only if those do not keep the id.
template <class T>
ZUtils::Result DX10RendererImpl::setTyped(uint32_t id, uint32_t index, const T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return setTypedState(id, index, value, mOverrides, mUserStates, mStates,
                         [this](uint32_t id, uint32_t index, const auto& value) {
                             bool kept = false;
                             const ZUtils::Result result = mStates.set(id, index, value, kept);
                             // kept says that the id belongs to the device states, not that the
                             // value was accepted: a refusal from them is returned as it is and
                             // never falls through to the user states.
                             if (kept)
                                 return result;
                             if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                                 return kStateInvalid; // a bool state this device does not keep
                             else
                                 return mUserStates.setValue(id, index, value);
                         });
}

// Reads in a fixed order: values worked out from the current lights, then the device states, then
// the user states. The first that knows the id answers.
template <class T>
ZUtils::Result DX10RendererImpl::getTyped(uint32_t id, uint32_t index, T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return getTypedState(id, index, value, mUserStates, [this](uint32_t id, uint32_t index, auto& value) {
        // Light values can depend on other states, so LightStates gets this reader, which comes
        // back into getTyped at index 0. Its result is dropped, so a failed read shows only in
        // what is left in read.
        auto state = [this](uint32_t state, auto& read) { getTyped(state, 0, read); };
        if (LightStates(currentLights(), state).read(id, index, value))
            return ZUtils::kSuccess;
        bool kept = false;
        const ZUtils::Result result = mStates.get(id, index, value, kept);
        if (kept)
            return result;
        return mUserStates.getValue(id, index, value);
    });
}

// The typed operations of the interface call these.
#define Z_DX10_TYPED(T)                                                                                                \
    template ZUtils::Result DX10RendererImpl::setTyped<T>(uint32_t, uint32_t, const T&);                               \
    template ZUtils::Result DX10RendererImpl::getTyped<T>(uint32_t, uint32_t, T&);
// The templates are defined in this source file, so other files can link only to the types
// instantiated here; a new state type needs its own line.
Z_DX10_TYPED(bool)
Z_DX10_TYPED(int32_t)
Z_DX10_TYPED(float)
Z_DX10_TYPED(Vec4f)
Z_DX10_TYPED(Vec4i)
Z_DX10_TYPED(Matrix4f)
#undef Z_DX10_TYPED

// --- Sampler and texture entries.

ZUtils::Result DX10RendererImpl::setSampler(uint32_t entry, uint32_t index, Sampler* sampler)
{
    // Only a sampler of this device builds its states on this device's Direct3D device.
    DX10Sampler* own = asOwn<DX10Sampler, DX10SamplerIdentity>(sampler);
    if (own == nullptr || own->renderer() != this) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setSampler called with foreign sampler",
                                  drawLogCategory());
    }
    // The entry index pair is the key, so a second sampler under the same pair replaces the first.
    mSamplerEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(sampler);
    ZUtils::Ptr<TextureBase> texture;
    // The sampler's texture is entered under the same key, so getTexture finds it there. A sampler
    // without a texture leaves an earlier texture entry as it was, and a later setTexture replaces
    // the texture entry without touching the sampler.
    if (ZUtils::succeeded(sampler->getTexture(texture.put())) && texture) {
        setTexture(entry, index, texture.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10RendererImpl::getSampler(uint32_t entry, uint32_t index, Sampler** sampler)
{
    return giveEntry(mSamplerEntries, entry, index, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
}

// An object that asOwn does not recognise is refused before the map is touched, so the previous
// entry survives the error.
ZUtils::Result DX10RendererImpl::setTexture(uint32_t entry, uint32_t index, TextureBase* texture)
{
    if (asOwn<DX10TextureBase, DX10TextureBase>(texture) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setTexture called with foreign texture",
                                  drawLogCategory());
    }
    mTextureEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
    return ZUtils::kSuccess;
}

ZUtils::Result DX10RendererImpl::getTexture(uint32_t entry, uint32_t index, TextureBase** texture)
{
    return giveEntry(mTextureEntries, entry, index, "Texture", TextureBase::kIID, reinterpret_cast<void**>(texture));
}

// The keys include textures that came in through setSampler, since both ways fill the same map.
ZUtils::Result DX10RendererImpl::getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    return collectEntryKeys(mTextureEntries, entries);
}

ZUtils::Result DX10RendererImpl::getUserStates(ZUtils::SymbolPlusSlotCollector** states)
{
    *states = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys)
        return ZUtils::kFailure;
    // The collector is still owned locally here, so an early return releases it and the caller
    // keeps the null set above. Only a full collection is detached to the caller.
    if (const ZUtils::Result collected = mUserStates.collectKeys(*keys); ZUtils::failed(collected))
        return collected;
    *states = keys.detach();
    return ZUtils::kSuccess;
}

// --- Render targets, winding, visibility, lights.

ZUtils::Result DX10RendererImpl::setRenderTarget(RenderTarget* target)
{
    // The states are told about whichever target is current after the selection, even when select
    // failed, so that they match the target that draws will really go to.
    const ZUtils::Result result = mTargets.select(this, target);
    if (DX10RenderTarget* current = mTargets.current()) {
        mStates.setDefaultTargetCurrent(current->isDefault(), current->countColourAttachments());
    }
    return result;
}

ZUtils::Result DX10RendererImpl::setFrontFace(uint32_t flag)
{
    mStates.setFrontFace(flag);
    return ZUtils::kSuccess;
}

// Tests the box in clip space for each view; being visible in one is enough. No views at all means
// not visible.
bool DX10RendererImpl::isBoxVisible(const ZMath::Box3f& box)
{
    uint32_t answer = 0;
    const ZMath::Box2f clip(-1.0f, -1.0f, 1.0f, 1.0f);
    for (uint32_t view = 0; view < mStates.views(); ++view) {
        const uint32_t visible = mStates.worldViewProjection(view).visible(box, clip);
        // A 2 settles the answer, so the remaining views are skipped. Otherwise the answers are
        // merged: views giving 0 and 1 make 1, which is visible, while 0 and 0 make 0, which is
        // not.
        if (visible == 2) {
            return true;
        }
        answer |= visible;
    }
    return answer != 0;
}

// Null both when no list is set and when the list is not one of this driver's; callers must allow
// for either.
DX10LightList* DX10RendererImpl::currentLights() const
{
    return mLightList ? asOwn<DX10LightList, DX10LightList>(mLightList.get()) : nullptr;
}

// The new light's reference passes to the caller through detach; a null from the allocation
// becomes kOutOfMemory.
ZUtils::Result DX10RendererImpl::createLight(uint32_t kind, Light** light)
{
    *light = ZUtils::make<DX10Light>(this, kind).detach();
    return *light != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX10RendererImpl::createLightList(LightList** list)
{
    *list = ZUtils::make<DX10LightListImpl>(this).detach();
    return *list != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

// Takes any object, or null to clear the list. Its type is tested only when used: by
// currentLights() for this driver's own list and by getLightList() for the public interface.
ZUtils::Result DX10RendererImpl::setLightList(ZUtils::Unknown* list)
{
    mLightList = list;
    return ZUtils::kSuccess;
}

ZUtils::Result DX10RendererImpl::getLightList(LightList** list)
{
    *list = nullptr;
    if (!mLightList) {
        return ZUtils::kFailure;
    }
    return mLightList->queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
}

} // namespace ZDraw
