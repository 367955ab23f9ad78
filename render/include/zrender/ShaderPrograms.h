// Shader programs: single-phase shader classes drawn by the draw device's programmable
// shader running a device program of one shading language. A program is prepared for
// each draw device it is used on (the shader profile does it before the first use): it
// asks the device for a device program of its language, fills it, binds its sampler
// names to sampler entries and keeps it; every drawing of its phase puts that program
// into the phase's programmable draw shader.
//
//     ZRender::CGLSLShaderProgram glow;
//     glow->addSource(ZRender::kVertexStage, vertexText);      // media objects
//     glow->addSource(ZRender::kPixelStage, fragmentText);
//     glow->addMacro({"SAMPLES", "4"});
//     glow->addSampler("glowMap", diffuseMapSymbol);
//     if (glow->prepare(device) == 0) ...draw in its phase...
#pragma once

#include <stdint.h>

#include "zrender/Shader.h"

namespace ZIO {
class MediaObject;
}

namespace ZRender {

// Program stages.
enum : uint32_t {
    kVertexStage = 0,
    kPixelStage = 1, // the fragment stage of GLSL and Cg
    kGeometryStage = 2,
    kComputeStage = 3,
};

// A preprocessor definition handed to the compiler; the texts stay owned by whoever
// gives them.
struct ShaderMacro {
    const char* name = nullptr;
    const char* value = nullptr;
};

class ShaderProgram : public SinglePhaseShaderClass {
public:
    Z_INTERFACE(ShaderProgram, SinglePhaseShaderClass, "{2FBC7D55-8F43-11DA-8F00-000FEAE922AD}");

    // Kept free for later use: not implemented in any program.
    virtual ZUtils::Result reservedOperation(uint32_t a, uint32_t b, uint32_t c) = 0;
    // Binds the program's sampler variable `name` to a sampler entry of the draw shader.
    virtual ZUtils::Result addSampler(const char* name, uint32_t samplerEntry) = 0;
    virtual uint32_t getMacroCount() = 0;
    virtual ZUtils::Result clearMacros() = 0;
    virtual ZUtils::Result addMacro(const ShaderMacro& macro) = 0;
    // The texts stay owned by the program until its macro list changes.
    virtual ZUtils::Result getMacro(uint32_t index, ShaderMacro& macro) = 0;
    // Compiles the sources into stored code (languages compiled ahead of time only).
    virtual ZUtils::Result compile(uint32_t flags) = 0;
};

// GLSL: vertex and fragment source texts, compiled and linked by the device when the
// program is prepared.
class GLSLShaderProgram : public ShaderProgram {
public:
    Z_INTERFACE(GLSLShaderProgram, ShaderProgram, "{2FBC7D57-8F43-11DA-8F00-000FEAE922AD}");

    virtual uint32_t getSourceCount(uint32_t stage) = 0;
    virtual ZUtils::Result clearSources(uint32_t stage) = 0;
    virtual ZUtils::Result addSource(uint32_t stage, ZIO::MediaObject* source) = 0;
    virtual ZUtils::Result getSource(uint32_t stage, uint32_t index, ZIO::MediaObject** out) = 0;
};

// What the Cg and the HLSL programs offer first: one source and one entry point per stage.
class StageSourceProgram : public ShaderProgram {
public:
    Z_INTERFACE_WITHOUT_ID(StageSourceProgram, ShaderProgram);

    virtual ZUtils::Result setSource(uint32_t stage, ZIO::MediaObject* source) = 0;
    virtual ZUtils::Result getSource(uint32_t stage, ZIO::MediaObject** out) = 0;
    virtual ZUtils::Result setEntryPoint(uint32_t stage, const char* name) = 0;
    virtual const char* getEntryPoint(uint32_t stage) = 0;
};

// Cg: stored and edited descriptions only; no device program is ever made for it.
class CgShaderProgram : public StageSourceProgram {
public:
    Z_INTERFACE(CgShaderProgram, StageSourceProgram, "{E67C1D12-E9AC-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setProfile(uint32_t stage, const char* profile) = 0;
    virtual const char* getProfile(uint32_t stage) = 0;
    virtual ZUtils::Result addField(const char* name, uint32_t usage, uint32_t usageIndex) = 0;
};

// What the HLSL 5 and HLSL 4 programs offer: a source, an entry point and compiled code
// per stage, with texture variables bound to sampler entries. Missing or outdated code
// is compiled when the program is prepared.
class HLSLStageProgram : public StageSourceProgram {
public:
    Z_INTERFACE_WITHOUT_ID(HLSLStageProgram, StageSourceProgram);

    virtual ZUtils::Result setCompiled(uint32_t stage, ZIO::MediaObject* code) = 0;
    virtual ZUtils::Result getCompiled(uint32_t stage, ZIO::MediaObject** out) = 0;
    // Binds element `index` of the texture variable `name` to a sampler entry's texture.
    virtual ZUtils::Result addTexture(const char* name, uint32_t index, uint32_t samplerEntry) = 0;
};

// HLSL for Direct3D 11: vertex, pixel, geometry and compute stages.
class HLSL5ShaderProgram : public HLSLStageProgram {
public:
    Z_INTERFACE(HLSL5ShaderProgram, HLSLStageProgram, "{C3AE4881-EE68-11DF-A76F-90FBA6984601}");
};

// HLSL for Direct3D 10: vertex, pixel and geometry stages.
class HLSL4ShaderProgram : public HLSLStageProgram {
public:
    Z_INTERFACE(HLSL4ShaderProgram, HLSLStageProgram, "{452C44DA-4D4F-11DB-8F56-0003C923BD89}");
};

// HLSL for Direct3D 9 style profiles: vertex and pixel stages, each with its own stored
// profile ("vs_2_0" and "ps_2_0" at first). No draw device of this system runs it.
class HLSLShaderProgram : public StageSourceProgram {
public:
    Z_INTERFACE(HLSLShaderProgram, StageSourceProgram, "{2FBC7D56-8F43-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setProfile(uint32_t stage, const char* profile) = 0;
    // Empty for a stage the program does not have.
    virtual const char* getProfile(uint32_t stage) = 0;
    virtual ZUtils::Result setCompiled(uint32_t stage, ZIO::MediaObject* code) = 0;
    virtual ZUtils::Result getCompiled(uint32_t stage, ZIO::MediaObject** out) = 0;
};

class CHLSL4ShaderProgram : public ZUtils::Ptr<HLSL4ShaderProgram> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{688A6736-4D4F-11DB-8F56-0003C923BD89}");
    CHLSL4ShaderProgram() : Ptr(kCLSID) {}
};

class CHLSLShaderProgram : public ZUtils::Ptr<HLSLShaderProgram> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{371E960C-9186-11DA-8F00-000FEAE922AD}");
    CHLSLShaderProgram() : Ptr(kCLSID) {}
};

class CHLSL5ShaderProgram : public ZUtils::Ptr<HLSL5ShaderProgram> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C3AE4882-EE68-11DF-A76F-90FBA6984601}");
    CHLSL5ShaderProgram() : Ptr(kCLSID) {}
};

class CGLSLShaderProgram : public ZUtils::Ptr<GLSLShaderProgram> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{371E960D-9186-11DA-8F00-000FEAE922AD}");
    CGLSLShaderProgram() : Ptr(kCLSID) {}
};

class CCgShaderProgram : public ZUtils::Ptr<CgShaderProgram> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{206EA362-E9AF-11DA-8F00-000FEAE922AD}");
    CCgShaderProgram() : Ptr(kCLSID) {}
};

} // namespace ZRender
