// The driver's shader program: shader groups by number (group 0 the one every
// driver-neutral operation uses), each with up to one vertex, pixel and geometry stage,
// filled by compiling HLSL at shader model 4.0 (includes resolved relative to the
// compiled file) or by setting compiled code. A stage keeps its code, what its
// reflection revealed and the Direct3D shader made from it; a new device makes the
// shader again from the code. Shaders apply the stages of chosen groups just before a
// draw, after the program's buffers were refilled from the device's states.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "DX10BufferEntry.h"
#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/DX10Program.h"
#include "zdrawd3d/D3DBufferLayout.h"
#include "zdrawd3d/ShaderGroup.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX10RendererImpl;

// One vertex, pixel and geometry stage, made on first use.
using DX10ShaderGroup = ShaderGroup<DX10Api>;

// Also the holder of the contents of its "_P" buffers.
class DX10ProgramImpl : public ZUtils::Implement<DX10Program, DX10ProgramIdentity>,
                        public DX10Resource,
                        public DX10BufferProvider {
public:
    explicit DX10ProgramImpl(DX10RendererImpl* renderer);
    ~DX10ProgramImpl() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override;
    ZUtils::Result setSamplerEntry(const char* name, uint32_t entry) override;
    ZUtils::Result logDisassembly() override;
    ZUtils::Result setSourceClip(uint32_t stage, ZIO::MediaObject* code) override;
    ZUtils::Result setCompiledProgram(uint32_t stage, const void* code, uint32_t bytes) override;
    ZUtils::Result compileClip(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint, uint32_t macroCount,
                               const DX10Macro* macros) override;
    ZUtils::Result compileString(uint32_t stage, const char* text, const char* entryPoint, uint32_t macroCount,
                                 const DX10Macro* macros) override;
    ZUtils::Result setGroupValues(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex) override;

    // As compileClip, into the given group.
    ZUtils::Result compileClipForGroup(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                       uint32_t macroCount, const DX10Macro* macros, uint32_t group);
    // The group of a number, or null.
    DX10ShaderGroup* group(uint32_t number) const { return mGroups.group(number); }

    // Refills the program's buffers from the device's states, then has the device apply
    // the vertex, geometry and pixel stages of these groups; the first failure.
    ZUtils::Result apply(uint32_t vertexGroup, uint32_t geometryGroup, uint32_t pixelGroup);

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    // A layout used by one of the program's stages; whether it was new to it.
    bool addBufferDesc(D3DBufferDesc* desc) { return mLayouts.addBufferDesc(desc); }
    void removeBufferDesc(D3DBufferDesc* desc) { mLayouts.removeBufferDesc(desc); }
    const std::vector<ZUtils::Ptr<D3DBufferDesc>>& layouts() const { return mLayouts.layouts(); }
    // Declares a user-defined state on the device once for this program; every
    // declaration is undeclared when the program goes.
    void declareUserState(uint32_t id, uint32_t index, uint32_t type);

private:
    ZUtils::Result setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                    const char* entryPoint, uint32_t macroCount, const DX10Macro* macros,
                                    uint32_t group);

    DX10RendererImpl* mRenderer;
    ShaderGroups<DX10Api> mGroups;
    D3DProgramLayouts mLayouts;
};

} // namespace ZDraw
