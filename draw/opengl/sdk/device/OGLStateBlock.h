// The driver's state blocks: typed device states applied to the device together and
// read back from it. They serve as plain blocks, as override blocks and as the restore
// blocks of the shaders; the shaders are state blocks of their own states too, and
// keep a restore block of the device states they leave as they found them.
#pragma once

#include <stdint.h>

#include "OGLDevice.h"
#include "OGLResource.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StoredStateBlock.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Puts a standard state into the storage with a neutral value of its type (false, 0,
// 0.0, a zero vector, the identity): "Invalid index" for an identifier outside the
// standard range or without a type, both raised with kStateInvalid. Vec4i states take
// no entry.
ZUtils::Result addPlaceholderState(StateStorage& states, uint32_t id, uint32_t index);

// Extra names identity interfaces the object answers besides its own.
template <class Interface, class... Extra>
class OGLStateBlockImpl : public StoredStateBlock<ZUtils::Implement<Interface, StateBlockBase, Extra...>>,
                          public OGLResource {
public:
    explicit OGLStateBlockImpl(OGLDevice* device) : OGLResource(device, true) {}
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    // Each state set on the device in type order; the first failure ends it.
    ZUtils::Result apply() override { return device() ? device()->applyStateBlock(this->states()) : ZUtils::kFailure; }
    ZUtils::Result capture() override { return device() ? device()->readStateBlock(*this) : ZUtils::kFailure; }
};

using OGLStateBlock = OGLStateBlockImpl<StateBlock>;

// What the standard and the programmable shader share: their own states, and the
// restore block made by the first addShaderState.
template <class Interface, class... Extra>
class OGLShaderCommon : public OGLStateBlockImpl<Interface, Extra...> {
public:
    using OGLStateBlockImpl<Interface, Extra...>::OGLStateBlockImpl;

    // Empties the own states and lets the restore block go.
    ZUtils::Result clear() override
    {
        this->states().clear();
        mRestore = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override
    {
        if (!mRestore)
            mRestore = ZUtils::make<OGLStateBlock>(this->device());
        return mRestore ? addPlaceholderState(mRestore->states(), id, index) : kOutOfMemory;
    }
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** out) override
    {
        return collectStateKeys(mRestore ? &mRestore->states() : nullptr, out);
    }

protected:
    // Reads the device's values of the restore block's states (before a draw).
    ZUtils::Result saveRestoreStates()
    {
        return mRestore ? this->device()->readStateBlock(*mRestore) : ZUtils::kSuccess;
    }
    // Reads them, then sets the shader's own states (before a draw or a compute run).
    ZUtils::Result saveAndApplyStates()
    {
        if (ZUtils::Result saved = saveRestoreStates(); ZUtils::failed(saved))
            return saved;
        return this->device()->applyStateBlock(this->states());
    }
    // Sets them back (after the draw).
    ZUtils::Result restoreStates()
    {
        return mRestore ? this->device()->applyStateBlock(mRestore->states()) : ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<OGLStateBlock> mRestore;
};

} // namespace ZDraw
