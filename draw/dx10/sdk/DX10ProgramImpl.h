// The driver's shader program: shader groups by number (group 0 the one every
// driver-neutral operation uses), each with up to one vertex, pixel and geometry stage,
// filled by compiling HLSL at shader model 4.0 (includes resolved relative to the
// compiled file) or by setting compiled code. A stage keeps its code and the Direct3D
// shader made from it; a new device makes the shader again from the code.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/DX10Program.h"
#include "zdrawd3d/ComPtr.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10RendererImpl;

// Stage codes of the program's operations.
enum : uint32_t { kDX10VertexStage = 0, kDX10PixelStage = 1, kDX10GeometryStage = 2, kDX10StageCount = 3 };

// One stage of each kind.
class DX10ShaderGroup {
public:
    // Keeps the code and makes the stage's shader on the device; a failure keeps the
    // stage as it was.
    ZUtils::Result setCompiledShader(uint32_t stage, const void* code, size_t size, ID3D10Device* device);
    const std::vector<uint8_t>& code(uint32_t stage) const { return mStages[stage].code; }
    ID3D10DeviceChild* shader(uint32_t stage) const { return mStages[stage].shader.get(); }
    void logDisassembly() const;
    void releaseDeviceObjects();

private:
    struct Stage {
        std::vector<uint8_t> code;
        ComPtr<ID3D10DeviceChild> shader;
    };
    Stage mStages[kDX10StageCount];
};

class DX10ProgramImpl : public ZUtils::Implement<DX10Program, DX10ProgramIdentity>, public DX10Resource {
public:
    explicit DX10ProgramImpl(DX10RendererImpl* renderer);
    ~DX10ProgramImpl() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override;
    // Binding variables to entries comes with the shader groups' constant buffers.
    ZUtils::Result setSamplerEntry(const char*, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result logDisassembly() override;
    ZUtils::Result setSourceClip(uint32_t stage, ZIO::MediaObject* code) override;
    ZUtils::Result setCompiledProgram(uint32_t stage, const void* code, uint32_t bytes) override;
    ZUtils::Result compileClip(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint, uint32_t macroCount,
                               const DX10Macro* macros) override;
    ZUtils::Result compileString(uint32_t stage, const char* text, const char* entryPoint, uint32_t macroCount,
                                 const DX10Macro* macros) override;
    ZUtils::Result setGroupValues(const char*, uint32_t, uint32_t, uint32_t) override
    {
        return ZUtils::kNotImplemented;
    }

    // As compileClip, into the given group.
    ZUtils::Result compileClipForGroup(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                       uint32_t macroCount, const DX10Macro* macros, uint32_t group);
    // The group of a number, or null.
    DX10ShaderGroup* group(uint32_t number) const { return number < mGroups.size() ? mGroups[number].get() : nullptr; }

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

private:
    DX10ShaderGroup& makeGroup(uint32_t number);
    ZUtils::Result setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes, size_t count,
                                    const char* entryPoint, uint32_t macroCount, const DX10Macro* macros,
                                    uint32_t group);

    DX10RendererImpl* mRenderer;
    std::vector<std::unique_ptr<DX10ShaderGroup>> mGroups;
};

} // namespace ZDraw
