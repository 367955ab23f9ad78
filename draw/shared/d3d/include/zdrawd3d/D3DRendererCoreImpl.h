// The member functions of D3DRendererCore. One file of each driver includes this, with
// the driver's classes complete, and instantiates the core once; the others see only
// D3DRendererCore.h.
#pragma once

#include <algorithm>
#include <type_traits>

#include "zdrawd3d/D3DModel.h"
#include "zdrawd3d/D3DRendererCore.h"
#include "zdrawd3d/LightStates.h"
#include "zdrawd3d/OwnObject.h"
#include "zmessage/Message.h"
#include "zsys23.h"
#include "zutils/LogSite.h"

namespace ZDraw {

template <class Api, class Device, class Base>
D3DRendererCore<Api, Device, Base>::D3DRendererCore()
    : mClock(systemFrameClock()), mMessages(ZMessage::CMessageManager())
{
    if (FAILED(CreateDXGIFactory(IID_IDXGIFactory, mFactory.putVoid()))) {
        Z_LOG_ERROR("render", "The correct version of DirectX is not installed");
        return;
    }
    uint32_t taskIndex = 0;
    mMmTask = AvSetMmThreadCharacteristicsW(u"Games", &taskIndex);
}

template <class Api, class Device, class Base>
D3DRendererCore<Api, Device, Base>::~D3DRendererCore()
{
    if (mMmTask != nullptr) {
        AvRevertMmThreadCharacteristics(mMmTask);
    }
    if (mSubscribed && mMessages) {
        mMessages->unsubscribe(mWindow.get(), this);
    }
    detachObjects();
    mStates.releaseObjects();
    mWindow = nullptr;
}

template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::detachObjects()
{
    for (Resource* object : mResources) {
        object->detachRenderer();
    }
    for (Resource* object : mShaderObjects) {
        object->detachRenderer();
    }
    mResources.clear();
    mShaderObjects.clear();
}

template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::removeResource(Resource* object)
{
    for (std::vector<Resource*>* list : {&mResources, &mShaderObjects}) {
        auto found = std::find(list->begin(), list->end(), object);
        if (found != list->end()) {
            list->erase(found);
            return;
        }
    }
}

template <class Api, class Device, class Base>
void D3DRendererCore<Api, Device, Base>::sendMessage(uint32_t kind)
{
    if (!mMessages) {
        return;
    }
    ZMessage::CMessage message;
    if (!message) {
        return;
    }
    message->setType(kind);
    message->setInterfaceId(kDrawDeviceChannel);
    mMessages->send(static_cast<typename Api::RendererInterface*>(&device()), nullptr, message.get());
}

// --- Typed states.

template <class Api, class Device, class Base>
template <class T>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setTyped(uint32_t id, uint32_t index, const T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return setTypedState(id, index, value, this->mOverrides, this->mUserStates, mStates,
                         [this](uint32_t id, uint32_t index, const auto& value) {
                             bool kept = false;
                             const ZUtils::Result result = mStates.set(id, index, value, kept);
                             if (kept)
                                 return result;
                             if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                                 return kStateInvalid; // a bool state this device does not keep
                             else
                                 return this->mUserStates.setValue(id, index, value);
                         });
}

template <class Api, class Device, class Base>
template <class T>
ZUtils::Result D3DRendererCore<Api, Device, Base>::getTyped(uint32_t id, uint32_t index, T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
        return r;
    return getTypedState(id, index, value, this->mUserStates, [this](uint32_t id, uint32_t index, auto& value) {
        auto state = [this](uint32_t state, auto& read) { getTyped(state, 0, read); };
        if (LightStates(currentLights(), state).read(id, index, value))
            return ZUtils::kSuccess;
        bool kept = false;
        const ZUtils::Result result = mStates.get(id, index, value, kept);
        if (kept)
            return result;
        return this->mUserStates.getValue(id, index, value);
    });
}

// --- Sampler and texture entries, the light list.

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setSampler(uint32_t entry, uint32_t index, Sampler* sampler)
{
    auto* own = asOwn<typename Api::Sampler, typename Api::SamplerIdentity>(sampler);
    if (own == nullptr || own->renderer() != &device()) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setSampler called with foreign sampler",
                                  drawLogCategory());
    }
    mSamplerEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(sampler);
    ZUtils::Ptr<TextureBase> texture;
    if (ZUtils::succeeded(sampler->getTexture(texture.put())) && texture) {
        setTexture(entry, index, texture.get());
    }
    return ZUtils::kSuccess;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setTexture(uint32_t entry, uint32_t index, TextureBase* texture)
{
    if (asOwn<typename Api::TextureBase, typename Api::TextureBase>(texture) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setTexture called with foreign texture",
                                  drawLogCategory());
    }
    mTextureEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
    return ZUtils::kSuccess;
}

template <class Api, class Device, class Base>
typename Api::Sampler* D3DRendererCore<Api, Device, Base>::samplerEntry(uint32_t entry, uint32_t index) const
{
    auto found = mSamplerEntries.find(StateKey{entry, index});
    return found != mSamplerEntries.end()
               ? asOwn<typename Api::Sampler, typename Api::SamplerIdentity>(found->second.get())
               : nullptr;
}

template <class Api, class Device, class Base>
typename Api::TextureBase* D3DRendererCore<Api, Device, Base>::textureEntry(uint32_t entry, uint32_t index) const
{
    auto found = mTextureEntries.find(StateKey{entry, index});
    return found != mTextureEntries.end()
               ? asOwn<typename Api::TextureBase, typename Api::TextureBase>(found->second.get())
               : nullptr;
}

template <class Api, class Device, class Base>
typename Api::LightList* D3DRendererCore<Api, Device, Base>::currentLights() const
{
    return mLightList ? asOwn<typename Api::LightList, typename Api::LightList>(mLightList.get()) : nullptr;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::getLightList(LightList** list)
{
    *list = nullptr;
    if (!mLightList) {
        return ZUtils::kFailure;
    }
    return mLightList->queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
}

// --- Targets and visibility.

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::setRenderTarget(RenderTarget* target)
{
    const ZUtils::Result result = mTargets.select(&device(), target);
    if (Target* current = mTargets.current()) {
        mStates.setDefaultTargetCurrent(current->isDefault(), current->countColourAttachments());
    }
    return result;
}

template <class Api, class Device, class Base>
bool D3DRendererCore<Api, Device, Base>::isBoxVisible(const ZMath::Box3f& box)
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

// --- Creation.

// Makes an object of the driver's class Made into `out` (kOutOfMemory when it cannot be
// allocated).
template <class Made, class Out, class... Args>
ZUtils::Result makeDeviceObject(Out** out, Args&&... args)
{
    *out = ZUtils::make<Made>(std::forward<Args>(args)...).detach();
    return *out != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createVertexArray(uint32_t usage, VertexArray** array)
{
    return makeDeviceObject<typename Api::VertexArray>(array, &device(), usage);
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createMultiVertexArray(uint32_t, MultiVertexArray** array)
{
    return makeDeviceObject<typename Api::MultiVertexArray>(array, &device());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createModel(uint32_t usage, uint32_t primitiveType, bool indexed,
                                                               MultiVertexArray* vertices, Model** model)
{
    return makeDeviceModel<typename Api::Model>(&device(), usage, primitiveType, indexed, vertices, model);
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createModel(uint32_t usage, uint32_t primitiveType, bool indexed,
                                                               VertexArray* vertices, Model** model)
{
    return makeDeviceModel<typename Api::Model>(&device(), usage, primitiveType, indexed, vertices, model);
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createStateBlock(StateBlock** block)
{
    return makeDeviceObject<typename Api::StateBlock>(block, &device());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createSampler(Sampler** sampler)
{
    return makeDeviceObject<typename Api::Sampler>(sampler, &device());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createOcclusionQuery(OcclusionQuery** query)
{
    return makeDeviceObject<typename Api::OcclusionQuery>(query, &device());
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createLight(uint32_t kind, Light** light)
{
    return makeDeviceObject<typename Api::Light>(light, &device(), kind);
}

template <class Api, class Device, class Base>
ZUtils::Result D3DRendererCore<Api, Device, Base>::createLightList(LightList** list)
{
    return makeDeviceObject<typename Api::LightListImpl>(list, &device());
}

} // namespace ZDraw

// The typed sets and gets of a driver's core (Core: its D3DRendererCore), made beside
// the core's explicit instantiation (the typed state calls of every other file use them).
#define Z_D3D_TYPED_STATE(Core, T)                                                                                     \
    template ZUtils::Result Core::setTyped<T>(uint32_t, uint32_t, const T&);                                           \
    template ZUtils::Result Core::getTyped<T>(uint32_t, uint32_t, T&);
#define Z_D3D_TYPED_STATES(Core)                                                                                       \
    Z_D3D_TYPED_STATE(Core, bool)                                                                                      \
    Z_D3D_TYPED_STATE(Core, int32_t)                                                                                   \
    Z_D3D_TYPED_STATE(Core, float)                                                                                     \
    Z_D3D_TYPED_STATE(Core, Vec4f)                                                                                     \
    Z_D3D_TYPED_STATE(Core, Vec4i)                                                                                     \
    Z_D3D_TYPED_STATE(Core, Matrix4f)
