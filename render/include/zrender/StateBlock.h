// Render state blocks: stored sets of draw-device states with their values (typed
// values, states copied from other device states and states read from attributes). A block
// compiles its states into a device state block (rebuilt only after a change) and
// sets them on the device of a render context; its saved states are captured from the
// device before drawing and put back after it:
//
//     block->save(context);     // captures the saved states' device values
//     block->apply(context);    // sets the block's states
//     ...draw...
//     block->restore(context);  // puts the saved values back
//
// States are addressed by (symbol id, index). The draw layer's standard states are
// typed by the draw layer; any other id takes the type it is first set with.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Shader;
}

namespace ZShell {
class AttributeProvider;
}

namespace ZRender {

class RenderContext;

inline constexpr ZUtils::Result kStateNotHeld = ZUtils::resultCode(0x80040306);
inline constexpr ZUtils::Result kStateTypeMismatch = ZUtils::resultCode(0x80040307);
inline constexpr ZUtils::Result kStateNotFound = ZUtils::resultCode(0x80040308);

class StateBlock : public ZUtils::Unknown {
public:
    Z_INTERFACE(StateBlock, ZUtils::Unknown, "{AD819682-98C5-11DA-8F00-000FEAE922AD}");

    // Empties the block (the types the ids were set with stay known).
    virtual ZUtils::Result clear() = 0;
    // The keys of the bool, integer, float, Vec4f, matrix, copy and attribute-provider
    // states, each list in key order (Vec4i and saved states are not listed).
    virtual ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** out) = 0;
    virtual ZUtils::Result enableState(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result disableState(uint32_t id, uint32_t index) = 0;
    virtual bool isStateEnabled(uint32_t id, uint32_t index) = 0;
    // A state whose value is read, at every apply, from the provider's attribute of the
    // same id and slot (null: the state is skipped).
    virtual ZUtils::Result setAttributeProviderState(uint32_t id, uint32_t index,
                                                     ZShell::AttributeProvider* provider) = 0;
    // A state that takes, at every apply, the device's current value of another state.
    virtual ZUtils::Result setCopyState(uint32_t id, uint32_t index, uint32_t sourceId, uint32_t sourceIndex) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Matrix4f& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4i& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4f& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, float value) = 0;
    // On a bool state, stores whether the value is not 0.
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
    virtual ZUtils::Result getAttributeProviderState(uint32_t id, uint32_t index,
                                                     ZShell::AttributeProvider** provider) = 0;
    virtual ZUtils::Result getCopyState(uint32_t id, uint32_t index, uint32_t& sourceId, uint32_t& sourceIndex) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Matrix4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4i& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, float& value) = 0;
    // On a bool state, gives 0 or 1.
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) = 0;
    // A state whose device value save captures and restore puts back.
    virtual ZUtils::Result addSavedState(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result getSavedStates(ZUtils::SymbolPlusSlotCollector** out) = 0;
    virtual ZUtils::Result apply(RenderContext* context) = 0;
    virtual ZUtils::Result addOverride(RenderContext* context) = 0;
    virtual ZUtils::Result removeOverride(RenderContext* context) = 0;
    virtual ZUtils::Result save(RenderContext* context) = 0;
    virtual ZUtils::Result restore(RenderContext* context) = 0;
    // Writes the typed states into a draw shader and declares the saved states as its
    // parameters.
    virtual ZUtils::Result copyToShader(ZDraw::Shader* shader) = 0;
};

class CStateBlock : public ZUtils::Ptr<StateBlock> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1A952C02-98C6-11DA-8F00-000FEAE922AD}");
    CStateBlock() : Ptr(kCLSID) {}
};

} // namespace ZRender
