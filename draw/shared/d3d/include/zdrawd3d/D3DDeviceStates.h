// The standard draw states the Direct3D 10 and 11 devices keep themselves: the
// rasteriser, depth-stencil and blend descriptions they translate into (Direct3D 10 lays
// out the first two alike; its devices make their blend objects from the blend
// description here), the values shaders read back, and the matrices with their derived
// products; and the cache of 8 state objects per kind, most recently used first, that
// each device fills from the descriptions. States a device does not keep go to its
// shared storage.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <array>

#include "zd3d11/D3D11.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawstates/States.h"

namespace ZDraw {

// One kind of Direct3D state object: up to 8 made objects by key, most recently used
// first.
template <class Object, class Key>
class StateObjectCache {
public:
    static constexpr size_t kEntries = 8;
    // The object of the key, moved to the front; made by make() on a miss (null when
    // that fails), replacing the least recently used entry when all are in use.
    template <class Make>
    Object* find(const Key& key, Make&& make);
    void clear();
    size_t size() const { return mUsed; }

private:
    struct Entry {
        Key key{};
        ComPtr<Object> object;
    };
    std::array<Entry, kEntries> mEntries;
    size_t mUsed = 0;
};

template <class Object, class Key>
template <class Make>
Object* StateObjectCache<Object, Key>::find(const Key& key, Make&& make)
{
    for (size_t at = 0; at < mUsed; ++at) {
        if (mEntries[at].key == key) {
            std::rotate(mEntries.begin(), mEntries.begin() + at, mEntries.begin() + at + 1);
            return mEntries[0].object.get();
        }
    }
    ComPtr<Object> made;
    if (FAILED(make(made.put())) || !made) {
        return nullptr;
    }
    // The new entry goes first; the least recently used one drops off the end.
    const size_t last = std::min(mUsed, kEntries - 1);
    std::rotate(mEntries.begin(), mEntries.begin() + last, mEntries.begin() + last + 1);
    mEntries[0].key = key;
    mEntries[0].object = made;
    mUsed = std::min(mUsed + 1, kEntries);
    return mEntries[0].object.get();
}

template <class Object, class Key>
void StateObjectCache<Object, Key>::clear()
{
    for (Entry& entry : mEntries) {
        entry.object.reset();
    }
    mUsed = 0;
}

using RasterizerKey = std::array<int64_t, 6>;
using BlendKey = std::array<uint64_t, 4>;

class D3DDeviceStates {
public:
    static constexpr uint32_t kViews = 8;
    static constexpr uint32_t kTextureMatrices = 16;
    static constexpr uint32_t kUserValues = 256;

    // How the blend factors are kept: per render target (index 0 to 7), or one pair for
    // every target (the index is ignored; reads give target 0's).
    enum class BlendFactors { PerTarget, Shared };

    explicit D3DDeviceStates(BlendFactors factors = BlendFactors::PerTarget);

    // Descriptions and stored values to their defaults; every change flag raised.
    void reset();

    // Setters and getters of the states kept here: kept is false for a state the
    // device leaves to the shared storage (the result is then unused).
    ZUtils::Result set(uint32_t id, uint32_t index, bool value, bool& kept);
    ZUtils::Result set(uint32_t id, uint32_t index, int32_t value, bool& kept);
    ZUtils::Result set(uint32_t id, uint32_t index, float value, bool& kept);
    ZUtils::Result set(uint32_t id, uint32_t index, const Vec4f& value, bool& kept);
    ZUtils::Result set(uint32_t id, uint32_t index, const Matrix4f& value, bool& kept);
    ZUtils::Result get(uint32_t id, uint32_t index, bool& value, bool& kept) const;
    ZUtils::Result get(uint32_t id, uint32_t index, int32_t& value, bool& kept) const;
    ZUtils::Result get(uint32_t id, uint32_t index, float& value, bool& kept) const;
    ZUtils::Result get(uint32_t id, uint32_t index, Vec4f& value, bool& kept) const;
    ZUtils::Result get(uint32_t id, uint32_t index, Matrix4f& value, bool& kept) const;

    // DiffuseColor keeps its alpha while an override holds DiffuseAlpha.
    void setDiffuseRgb(const Vec4f& value);

    // The keys of the state-object caches: equal keys make equal objects.
    RasterizerKey rasterizerKey() const;
    uint64_t depthStencilKey() const;

    uint32_t frontFace() const { return mFrontFace; }
    void setFrontFace(uint32_t value);
    // While a render target other than the default one is current, projections are
    // flipped in y and the winding is negated.
    void setDefaultTargetCurrent(bool isDefault, uint32_t views);
    void setScissorEnable(bool enable) { mRasterizer.ScissorEnable = enable; }
    uint32_t syncInterval() const { return mWaitVSync ? 1 : 0; }
    void setFrameDuration(float seconds) { mFrameDuration = seconds; }
    uint32_t matrixChanges() const { return mMatrixChanges; }
    void resetMatrixChanges() { mMatrixChanges = 0; }
    const Matrix4f& worldViewProjection(uint32_t view) const;
    uint32_t views() const { return mViews; }

    const D3D11_RASTERIZER_DESC& rasterizer() const { return mRasterizer; }
    const D3D11_DEPTH_STENCIL_DESC& depthStencil() const { return mDepthStencil; }
    const D3D11_BLEND_DESC& blend() const { return mBlend; }
    UINT stencilReference() const { return mStencilReference; }

protected:
    // Raised by every change of a description; a device clears them as it sets objects.
    bool mRasterizerChanged = true;
    bool mDepthStencilChanged = true;
    bool mStencilReferenceChanged = true;
    bool mBlendChanged = true;

private:
    void updateWinding();
    void updateMatrices(uint32_t wanted) const;
    Matrix4f adjusted(const Matrix4f& projection) const;

    D3D11_RASTERIZER_DESC mRasterizer{};
    D3D11_DEPTH_STENCIL_DESC mDepthStencil{};
    D3D11_BLEND_DESC mBlend{};
    UINT mStencilReference = 0;
    BlendFactors mBlendFactors;

    uint32_t mFrontFace = 0;
    bool mDefaultTarget = true;
    uint32_t mViews = 1;

    int32_t mPaletteMatrixCount = 0;
    Vec4f mClearColor;
    float mClearDepth = 1.0f;
    int32_t mClearStencil = 0;
    int32_t mFrontFaceMode = 0;
    bool mDepthClamp = false;
    bool mAlphaTest = false;
    bool mStencilTwoSide = false;
    float mAlphaReference = 0.0f;
    int32_t mAlphaFunction = 7;
    float mLineWidth = 1.0f;
    bool mModulate[4] = {};
    bool mLocalViewer = false;
    bool mRenormalize = false;
    bool mTextureTransform = false;
    bool mLighting = false;
    Vec4f mAmbientLight, mEmissiveColor, mAmbientColor, mDiffuseColor, mSpecularColor, mFogColor;
    float mShininess = 0.0f;
    int32_t mColorCombine = 1;
    int32_t mAlphaCombine = 0;
    float mLightScale = 1.0f;
    bool mFog = false;
    float mFogStart = 0.0f;
    float mFogEnd = 0.0f;
    float mFrameDuration = 0.0f;
    int32_t mInstanceCount = 1;
    bool mWaitVSync = true;
    bool mDither = false;
    bool mTextureBitDepthClamp = false;
    bool mClipping = true;
    bool mUserBool[kUserValues] = {};
    int32_t mUserInteger[kUserValues] = {};
    float mUserFloat[kUserValues] = {};
    Vec4f mUserVec4f[kUserValues];
    Matrix4f mUserMatrix[kUserValues];
    Matrix4f mPaletteMatrix[kUserValues];
    Matrix4f mTextureMatrix[kTextureMatrices];
    uint32_t mMatrixChanges = 0;

    Matrix4f mWorld;
    Matrix4f mView[kViews];
    Matrix4f mProjection[kViews];
    Matrix4f mAdjProjection[kViews];
    // Derived matrices, brought up to date for the bits a reader asks for.
    mutable uint32_t mDirty = 0xFFFFFFFF;
    mutable Matrix4f mWorldView[kViews];
    mutable Matrix4f mViewProjection[kViews];
    mutable Matrix4f mViewAdjProjection[kViews];
    mutable Matrix4f mWorldViewProjection[kViews];
    mutable Matrix4f mWorldViewAdjProjection[kViews];
    mutable Matrix4f mNormal[kViews];
    mutable Matrix4f mInverseWorld;
    mutable Matrix4f mInverseWorldView[kViews];
    mutable Matrix4f mInverseView[kViews];
};

// The state objects a Direct3D 10 or 11 device makes from the descriptions above: a
// cache per kind and the object of each kind set last. An object that cannot be made
// is set as none (the API's default) where the device `setsNone`, and left out
// otherwise (the stencil reference then waits for a depth-stencil object).
template <class RasterizerState, class DepthStencilState, class BlendState>
class D3DStateObjects : public D3DDeviceStates {
public:
    D3DStateObjects(BlendFactors factors, bool setsNone) : D3DDeviceStates(factors), mSetsNone(setsNone) {}

    // Drops the caches and the objects set (the device is going away); every change
    // flag is raised so the next apply sets them anew.
    void releaseObjects()
    {
        mSetRasterizer = nullptr;
        mSetDepthStencil = nullptr;
        mSetBlend = nullptr;
        mRasterizerCache.clear();
        mDepthStencilCache.clear();
        mBlendCache.clear();
        mRasterizerChanged = mDepthStencilChanged = mStencilReferenceChanged = mBlendChanged = true;
    }

    size_t cachedRasterizerStates() const { return mRasterizerCache.size(); }
    size_t cachedDepthStencilStates() const { return mDepthStencilCache.size(); }
    size_t cachedBlendStates() const { return mBlendCache.size(); }

protected:
    // Makes the changed kinds' objects on `device` and sets them with `setter` (the
    // device itself, or its context): blend, depth-stencil with the stencil reference,
    // rasteriser. blendDescription(key) gives the API's blend description and fills
    // the key its objects are cached by.
    template <class Device, class Setter, class BlendDescription>
    void applyObjects(Device* device, Setter* setter, BlendDescription&& blendDescription)
    {
        if (mBlendChanged) {
            BlendKey key{};
            const auto desc = blendDescription(key);
            applyObject(
                mBlendCache, key, mSetBlend,
                [&](BlendState** out) { return created(device->CreateBlendState(&desc, out), "create blend state"); },
                [&](BlendState* state) { setter->OMSetBlendState(state, nullptr, 0xFFFFFFFF); });
            mBlendChanged = false;
        }
        if (mDepthStencilChanged) {
            const bool set = applyObject(
                mDepthStencilCache, depthStencilKey(), mSetDepthStencil,
                [&](DepthStencilState** out) {
                    return created(device->CreateDepthStencilState(&depthStencil(), out), "create depth state");
                },
                [&](DepthStencilState* state) { setter->OMSetDepthStencilState(state, stencilReference()); });
            if (set)
                mStencilReferenceChanged = false;
            mDepthStencilChanged = false;
        }
        if (mStencilReferenceChanged && (mSetDepthStencil != nullptr || mSetsNone)) {
            setter->OMSetDepthStencilState(mSetDepthStencil, stencilReference());
            mStencilReferenceChanged = false;
        }
        if (mRasterizerChanged) {
            applyObject(
                mRasterizerCache, rasterizerKey(), mSetRasterizer,
                [&](RasterizerState** out) {
                    return created(device->CreateRasterizerState(&rasterizer(), out), "create rasterizer state");
                },
                [&](RasterizerState* state) { setter->RSSetState(state); });
            mRasterizerChanged = false;
        }
    }

private:
    static HRESULT created(HRESULT made, const char* operation)
    {
        if (FAILED(made))
            Z_REPORT_D3D(made, operation);
        return made;
    }
    // True when the object was set.
    template <class Object, class Key, class Make, class Set>
    bool applyObject(StateObjectCache<Object, Key>& cache, const Key& key, Object*& current, Make&& make, Set&& set)
    {
        Object* state = cache.find(key, make);
        if (state == nullptr ? !mSetsNone : state == current)
            return false;
        set(state);
        current = state;
        return true;
    }

    bool mSetsNone;
    StateObjectCache<RasterizerState, RasterizerKey> mRasterizerCache;
    StateObjectCache<DepthStencilState, uint64_t> mDepthStencilCache;
    StateObjectCache<BlendState, BlendKey> mBlendCache;
    RasterizerState* mSetRasterizer = nullptr; // held by the cache
    DepthStencilState* mSetDepthStencil = nullptr;
    BlendState* mSetBlend = nullptr;
};

} // namespace ZDraw
