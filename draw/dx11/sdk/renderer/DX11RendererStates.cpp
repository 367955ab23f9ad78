// What is where: the typed setters and getters with the type and override checks;
// sampler and texture entries; render targets, winding and box visibility; the light
// list; re-applying the states after a device re-creation.
#include <algorithm>
#include <string>

#include "DX11Light.h"
#include "DX11RendererImpl.h"
#include "zdrawd3d/LightStates.h"
#include "DX11Sampler.h"
#include "DX11TextureBase.h"
#include "zdrawstates/StateKeys.h"

namespace ZDraw {

// Stores a value in the first place that accepts it: the type of the id is checked, setTypedState
// is given the overrides, and the lambda tries the device states before the user states.
template <class T>
ZUtils::Result DX11RendererImpl::setTyped(uint32_t id, uint32_t index, const T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return setTypedState(id, index, value, mOverrides, mUserStates, mStates,
                         [this](uint32_t id, uint32_t index, const auto& value) {
                             // kept tells whether mStates owns this id. If it does, its result is
                             // final even when it is a failure, so a rejected device state does
                             // not end up among the user states.
                             bool kept = false;
                             const ZUtils::Result result = mStates.set(id, index, value, kept);
                             if (kept)
                                 return result;
                             if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                                 return kStateInvalid; // a bool state this device does not keep
                             else
                                 return mUserStates.setValue(id, index, value);
                         });
}

// Reads in a fixed order: light states worked out from the current list, then the device states,
// then the user states. The first source that knows the id answers.
template <class T>
ZUtils::Result DX11RendererImpl::getTyped(uint32_t id, uint32_t index, T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return getTypedState(id, index, value, mUserStates, [this](uint32_t id, uint32_t index, auto& value) {
        // Lets LightStates read the other states it needs, at index 0, through this same method,
        // so those reads get the same checks and lookup order.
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

// The typed operations of the interface (in the header) call these.
#define Z_DX11_TYPED(T)                                                                                                \
    template ZUtils::Result DX11RendererImpl::setTyped<T>(uint32_t, uint32_t, const T&);                               \
    template ZUtils::Result DX11RendererImpl::getTyped<T>(uint32_t, uint32_t, T&);
// The templates are defined in this file only, so callers elsewhere link against these
// instantiations. A further value type needs its own line here, before the #undef.
Z_DX11_TYPED(bool)
Z_DX11_TYPED(int32_t)
Z_DX11_TYPED(float)
Z_DX11_TYPED(Vec4f)
Z_DX11_TYPED(Vec4i)
Z_DX11_TYPED(Matrix4f)
#undef Z_DX11_TYPED

// --- Sampler and texture entries.

ZUtils::Result DX11RendererImpl::setSampler(uint32_t entry, uint32_t index, Sampler* sampler)
{
    // A sampler of another device would build its states on that device's Direct3D
    // device.
    DX11Sampler* own = asOwn<DX11Sampler, DX11SamplerIdentity>(sampler);
    if (own == nullptr || own->renderer() != this) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setSampler called with foreign sampler",
                                  drawLogCategory());
    }
    // Entries are keyed by the pair of entry and index, so setting the same pair again replaces
    // the sampler, while the same entry with another index is kept separately.
    mSamplerEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(sampler);
    ZUtils::Ptr<TextureBase> texture;
    // A sampler that carries a texture also fills the texture entry under the same key. One
    // without a texture leaves that entry as it was.
    if (ZUtils::succeeded(sampler->getTexture(texture.put())) && texture) {
        setTexture(entry, index, texture.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RendererImpl::getSampler(uint32_t entry, uint32_t index, Sampler** sampler)
{
    return giveEntry(mSamplerEntries, entry, index, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
}

ZUtils::Result DX11RendererImpl::setTexture(uint32_t entry, uint32_t index, TextureBase* texture)
{
    if (asOwn<DX11TextureBase, DX11TextureBase>(texture) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setTexture called with foreign texture",
                                  drawLogCategory());
    }
    mTextureEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RendererImpl::getTexture(uint32_t entry, uint32_t index, TextureBase** texture)
{
    return giveEntry(mTextureEntries, entry, index, "Texture", TextureBase::kIID, reinterpret_cast<void**>(texture));
}

ZUtils::Result DX11RendererImpl::getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    return collectEntryKeys(mTextureEntries, entries);
}

ZUtils::Result DX11RendererImpl::getUserStates(ZUtils::SymbolPlusSlotCollector** states)
{
    return collectEntryKeys(mSamplerEntries, states);
}

// --- Render targets, winding, visibility, lights.

ZUtils::Result DX11RendererImpl::setRenderTarget(RenderTarget* target)
{
    const ZUtils::Result result = mTargets.select(this, target);
    // The states follow the target that is current after select, not the argument, so they match
    // what mTargets holds whatever select returned. Without a current target they keep their last
    // values.
    if (DX11RenderTarget* current = mTargets.current()) {
        mStates.setDefaultTargetCurrent(current->isDefault(), current->countColourAttachments());
    }
    return result;
}

ZUtils::Result DX11RendererImpl::setFrontFace(uint32_t flag)
{
    mStates.setFrontFace(flag);
    return ZUtils::kSuccess;
}

// Tests the box against each view's clip square from -1 to 1. A 2 from one view settles the answer
// at once; otherwise the answers are merged, so 0 and then 1 gives true, and all 0 gives false.
// With no views the box counts as not visible.
bool DX11RendererImpl::isBoxVisible(const ZMath::Box3f& box)
{
    uint32_t answer = 0;
    const ZMath::Box2f clip(-1.0f, -1.0f, 1.0f, 1.0f);
    for (uint32_t view = 0; view < mStates.views(); ++view) {
        const uint32_t visible = mStates.worldViewProjection(view).visible(box, clip);
        if (visible == 2) {
            return true;
        }
        answer |= visible;
    }
    return answer != 0;
}

ZUtils::Result DX11RendererImpl::setLightList(ZUtils::Unknown* list)
{
    // The list is stored without a check of its type, which comes later, in getLightList's
    // queryInterface and in currentLights. Null clears the list, after which getLightList fails.
    mLightList = list;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RendererImpl::getLightList(LightList** list)
{
    *list = nullptr;
    if (!mLightList) {
        return ZUtils::kFailure;
    }
    return mLightList->queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
}

void DX11RendererImpl::reapplyStates()
{
    // Forgetting the programs makes the next setStageProgram see no previous one, so it passes
    // bindStage a change even for the same program. Otherwise a program set before the device was
    // re-created would look already bound.
    for (ZUtils::Ptr<DX11ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    // The input cache is emptied before applyStates runs, so that nothing cached from before is
    // there when the states are applied.
    clearInputCache();
    applyStates();
}

} // namespace ZDraw
