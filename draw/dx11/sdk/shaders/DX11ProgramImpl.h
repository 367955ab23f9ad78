// The driver's shader program: shader groups by variant number (variant 0 the default),
// each with up to one stage of every kind, filled by compiling HLSL or by setting byte
// code; shaders bind the stages of chosen variants just before a draw or dispatch.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "DX11BufferEntry.h"
#include "DX11Resource.h"
#include "DX11ShaderStage.h"
#include "zdraw/DX11Program.h"
#include "zdrawd3d/ShaderGroup.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

// One stage of each kind, made on first use.
using DX11ShaderGroup = ShaderGroup<DX11Api>;

// Also the holder of the contents of its "_P" buffers.
class DX11ProgramImpl : public ZUtils::Implement<DX11Program, DX11ProgramIdentity>,
                        public DX11Resource,
                        public DX11BufferProvider {
public:
    explicit DX11ProgramImpl(DX11RendererImpl* renderer);
    ~DX11ProgramImpl() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override;
    ZUtils::Result setSamplerEntry(const char* name, uint32_t entry) override;
    ZUtils::Result logDisassembly() override;
    ZUtils::Result setCompiledProgramStream(uint32_t stage, ZIO::MediaObject* object) override;
    ZUtils::Result setCompiledProgram(uint32_t stage, const void* byteCode, uint32_t bytes) override;
    ZUtils::Result compileProgramStream(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                        uint32_t macroCount, const ShaderMacro* macros) override;
    ZUtils::Result compileProgramText(uint32_t stage, const char* text, const char* entryPoint, uint32_t macroCount,
                                      const ShaderMacro* macros) override;
    ZUtils::Result setTextureEntry(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex) override;

    // Compiles a media object into a variant.
    ZUtils::Result compileProgramVariant(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                         uint32_t macroCount, const ShaderMacro* macros, uint32_t variant);
    // The compile step; source may be null (no includes).
    ZUtils::Result setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                    const char* entryPoint, uint32_t macroCount, const ShaderMacro* macros,
                                    uint32_t variant);
    // Has the device bind the vertex, geometry and pixel stages of these variants.
    ZUtils::Result bindVariants(uint32_t vertexVariant, uint32_t geometryVariant, uint32_t pixelVariant);
    ZUtils::Result bindComputeVariant(uint32_t variant);
    // The group of a variant, or null.
    DX11ShaderGroup* group(uint32_t variant) const { return mGroups.group(variant); }

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    // A description used by one of the program's stages; whether it was new to it.
    bool addBufferDesc(D3DBufferDesc* desc) { return mLayouts.addBufferDesc(desc); }
    void removeBufferDesc(D3DBufferDesc* desc) { mLayouts.removeBufferDesc(desc); }
    // Declares a user-defined state on the device once for this program; every
    // declaration is undeclared when the program goes.
    void declareUserState(uint32_t id, uint32_t index, uint32_t type);

private:
    // Makes this the device's current program and refills its buffers from the states.
    void updateBuffers();

    DX11RendererImpl* mRenderer;
    ShaderGroups<DX11Api> mGroups;
    D3DProgramLayouts mLayouts;
};

} // namespace ZDraw
