// What the programmable and the standard shader of the Direct3D devices share: they are
// state blocks of their own (parameter states applied and captured through the device)
// and keep the device states they save and restore around each draw. Written over the
// API (DeviceApi, as for D3DTexture2D), which names the device, its resource base, its
// shaders' buffer holder and its state block.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zdraw/StateBlock.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/States.h"
#include "zdrawstates/StoredStateBlock.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Interface is the shader's draw interface.
template <class DeviceApi, class Interface>
class D3DShaderStates : public StoredStateBlock<ZUtils::Implement<Interface, StateBlockBase>>,
                        public D3DApiChild<DeviceApi>,
                        public DeviceApi::BufferProvider {
public:
    using Api = DeviceApi;

    // Joins the device's shader objects.
    explicit D3DShaderStates(typename Api::Renderer* renderer) : D3DApiChild<DeviceApi>(renderer)
    {
        mRenderer->addShaderObject(this);
    }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    // Drops the saved device states too.
    ZUtils::Result clear() override
    {
        this->states().clear();
        mSaved = nullptr;
        return ZUtils::kSuccess;
    }
    // The keys collected so far, even when the collector fails part way.
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** out) override
    {
        *out = nullptr;
        ZUtils::CSymbolPlusSlotCollector keys;
        if (!keys) {
            return ZUtils::kFailure;
        }
        this->states().collectKeys(*keys);
        *out = keys.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result apply() override
    {
        return mRenderer != nullptr ? mRenderer->applyStateBlock(this->states()) : ZUtils::kFailure;
    }
    ZUtils::Result capture() override
    {
        return mRenderer != nullptr ? mRenderer->captureStateBlock(this->states()) : ZUtils::kFailure;
    }

    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override
    {
        if (!mSaved) {
            if (mRenderer == nullptr) {
                return ZUtils::kFailure;
            }
            mSaved = ZUtils::make<typename Api::StateBlock>(mRenderer);
            if (!mSaved) {
                return kOutOfMemory;
            }
        }
        if (!isStandardState(id)) {
            return ZUtils::raiseError(kStateInvalid, nullptr, drawLogCategory());
        }
        // Only which states are saved matters: the values are captured before each draw.
        switch (standardStateType(id)) {
        case kStateBool:
            return mSaved->setState(id, index, false);
        case kStateInt:
            return mSaved->setState(id, index, int32_t{0});
        case kStateFloat:
            return mSaved->setState(id, index, 0.0f);
        case kStateVec4f:
            return mSaved->setState(id, index, Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
        default:
            return mSaved->setState(id, index, Matrix4f::identity);
        }
    }
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** out) override
    {
        if (mSaved) {
            return mSaved->getStates(out);
        }
        return collectStateKeys(nullptr, out);
    }

    void releaseDeviceObjects() override {}

protected:
    using D3DApiChild<DeviceApi>::mRenderer;

    // Captures the saved states and applies the parameter states (before a draw).
    void saveAndApplyStates()
    {
        if (mSaved) {
            mRenderer->captureStateBlock(mSaved->states());
        }
        mRenderer->applyStateBlock(this->states());
    }
    // Puts the saved states back (after a draw).
    void restoreStates()
    {
        if (mSaved) {
            mRenderer->applyStateBlock(mSaved->states());
        }
    }

    // The device states saved before each draw and put back after it.
    ZUtils::Ptr<typename Api::StateBlock> mSaved;
};

} // namespace ZDraw
