/*
 * Implements the state handling shared by the two shader classes it is instantiated for. Parameter
 * states live in the inherited states(), which apply and capture hand to the renderer, while a
 * second block, mSaved, records which device states a draw has to save. The constructor registers
 * the object with the renderer and the destructor removes it, unless detachRenderer has cleared
 * mRenderer first; apply, capture and addShaderState then fail.
 */
#include "DX11ShaderStates.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zdraw/DX11Program.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zutils/Collectors.h"

namespace ZDraw {

template <class Interface>
DX11ShaderStates<Interface>::DX11ShaderStates(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addSampler(this);
}

template <class Interface>
DX11ShaderStates<Interface>::~DX11ShaderStates()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::clear()
{
    this->states().clear();
    // Dropping the block also forgets which states were registered; the next addShaderState starts
    // a new one.
    mSaved = nullptr;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::getStates(ZUtils::SymbolPlusSlotCollector** out)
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

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::apply()
{
    return mRenderer != nullptr ? mRenderer->applyStateBlock(this->states()) : ZUtils::kFailure;
}

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::capture()
{
    return mRenderer != nullptr ? mRenderer->captureStateBlock(this->states()) : ZUtils::kFailure;
}

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::addShaderState(uint32_t id, uint32_t index)
{
    // Made on first need, so a shader without registered states has nothing to save or restore
    // around its draws.
    if (!mSaved) {
        if (mRenderer == nullptr) {
            return ZUtils::kFailure;
        }
        mSaved = ZUtils::make<DX11StateBlock>(mRenderer);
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

template <class Interface>
ZUtils::Result DX11ShaderStates<Interface>::getShaderStates(ZUtils::SymbolPlusSlotCollector** out)
{
    // Before the first addShaderState there is no block; the caller then gets an empty collector
    // rather than null.
    if (mSaved) {
        return mSaved->getStates(out);
    }
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys) {
        return ZUtils::kFailure;
    }
    *out = keys.detach();
    return ZUtils::kSuccess;
}

// The member definitions are in this source file, so a further interface needs its own
// instantiation line here or its shader will not link.
template class DX11ShaderStates<DX11ProgrammableShader>;
template class DX11ShaderStates<StandardShader>;

} // namespace ZDraw
