// The console texture-environment program: a shader program for a game console's
// fixed-function TEV pipeline. Instead of source code it holds typed console states
// (bool, integer, float, four-byte, matrix and attribute-provider states, each list kept
// sorted by id, then index), an ordered set of TEV stage objects and sampler bindings.
// Preparing it needs a console draw device (ZDraw::WiiRenderer); on any other device
// preparation fails with 0x80000000 and the program is stored and edited data only.
//
//     ZRender::CWiiShaderProgram program;
//     program->setTevStageCount(2);
//     ZRender::CWiiShaderTevStage stage;
//     stage->setState(colorInput, 0, int32_t(3));
//     program->setTevStage(0, stage.get());
//     program->setState(konstColor, 0, ZDraw::Vec4b{255, 128, 0, 255});
#pragma once

#include <stdint.h>

#include "zdraw/WiiRenderer.h"
#include "zrender/ShaderPrograms.h"

namespace ZShell {
class AttributeProvider;
}

namespace ZRender {

// One TEV stage: bool and integer console states, made into a device stage on demand
// (again after any change).
class WiiShaderTevStage : public ZUtils::Unknown {
public:
    Z_INTERFACE(WiiShaderTevStage, ZUtils::Unknown, "{9D5113F2-FBE5-11DC-BCD4-0013F73B449E}");

    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, bool value) = 0;
    // 0x80040308 when the stage has no such state.
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) = 0;
    // The console device's stage made from the states (with a reference); 0x80000000
    // when the device is no console device.
    virtual ZUtils::Result getRenderable(ZDraw::Renderer* device, ZDraw::WiiTevStage** out) = 0;
};

// An indirect TEV stage: the same states, made into the device's indirect stage.
class WiiShaderIndirectTevStage : public WiiShaderTevStage {
public:
    Z_INTERFACE(WiiShaderIndirectTevStage, WiiShaderTevStage, "{9D5113F3-FBE5-11DC-BCD4-0013F73B449E}");
};

class WiiShaderProgram : public ShaderProgram {
public:
    Z_INTERFACE(WiiShaderProgram, ShaderProgram, "{FCB6F468-FBDD-11DC-A38E-028037160300}");

    // Each sets (replaces) the state of that id and index.
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, ZShell::AttributeProvider* provider) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Matrix4f& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4b& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, float value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, bool value) = 0;
    // An absent state: 0x80000000 for a provider, 0x80040308 for the others.
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, ZShell::AttributeProvider** provider) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Matrix4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4b& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, float& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) = 0;
    // Fixes the number of (empty) stage slots, once.
    virtual ZUtils::Result setTevStageCount(uint32_t count) = 0;
    virtual uint32_t getTevStageCount() = 0;
    virtual ZUtils::Result setTevStage(uint32_t index, WiiShaderTevStage* stage) = 0;
    virtual ZUtils::Result getTevStage(uint32_t index, WiiShaderTevStage** stage) = 0;
};

class CWiiShaderProgram : public ZUtils::Ptr<WiiShaderProgram> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DD117DCC-FBDD-11DC-A38E-028037160300}");
    CWiiShaderProgram() : Ptr(kCLSID) {}
};

class CWiiShaderTevStage : public ZUtils::Ptr<WiiShaderTevStage> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9D5113F4-FBE5-11DC-BCD4-0013F73B449E}");
    CWiiShaderTevStage() : Ptr(kCLSID) {}
};

class CWiiShaderIndirectTevStage : public ZUtils::Ptr<WiiShaderIndirectTevStage> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9D5113F5-FBE5-11DC-BCD4-0013F73B449E}");
    CWiiShaderIndirectTevStage() : Ptr(kCLSID) {}
};

} // namespace ZRender
