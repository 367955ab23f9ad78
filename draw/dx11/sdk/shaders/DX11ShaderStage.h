// One compiled shader stage of a program: its byte code, its reflection, the samplers
// and textures the reflection revealed (bound by name to sampler and texture entries
// of the device) and the Direct3D shader made from the code. Binding a stage sets on
// the context only what changed since the stage's last binding.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdrawd3d/ComPtr.h"
#include "DX11BufferDesc.h"
#include "zd3d11/D3DCompiler.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11ProgramImpl;
class DX11RendererImpl;

// Stage codes.
inline constexpr uint32_t kVertexStage = 0;
inline constexpr uint32_t kPixelStage = 1;
inline constexpr uint32_t kGeometryStage = 2;
inline constexpr uint32_t kComputeStage = 3;
inline constexpr uint32_t kStageCount = 4;

// Resource types of bindResourceName.
inline constexpr uint32_t kTextureResource = 2;
inline constexpr uint32_t kSamplerResource = 3;

class DX11ShaderStage : public ZUtils::Implement<ZUtils::Unknown> {
public:
    explicit DX11ShaderStage(uint32_t stage) : mStage(stage) {}

    uint32_t stage() const { return mStage; }
    const std::vector<uint8_t>& code() const { return mCode; }

    // Keeps a copy of the code, reflects it and finds its buffers (described for the
    // program), samplers and textures, then makes the Direct3D shader (a failure there
    // is only reported).
    ZUtils::Result setCompiledShader(DX11RendererImpl* device, DX11ProgramImpl* program, const void* code, size_t size);
    // Binds element `element` of the sampler or texture variable of that name to an
    // entry; false when the stage has no such variable.
    bool bindResourceName(const char* name, uint32_t element, uint32_t type, uint32_t entry, uint32_t entryIndex);
    // Sets the stage on the device's context; force when the stage was not current.
    ZUtils::Result bindStage(DX11RendererImpl* device, DX11ShaderStage* previous, bool force);
    // Drops every view of the resource from the stage's inputs.
    void unbindObject(DX11RendererImpl* device, ID3D11Resource* resource);
    // Releases the Direct3D shader and input layout (made again at the next binding).
    void releaseDeviceObjects();

private:
    struct SamplerBinding {
        uint32_t entry = 0;
        uint32_t index = 0;
        bool comparison = false;
    };
    // A texture buffer has entry 0 and its description.
    struct TextureBinding {
        uint32_t entry = 0;
        uint32_t index = 0;
        ZUtils::Ptr<DX11BufferDesc> buffer;
    };

    // The shared description of a reflected buffer, with the states behind its
    // variables; null when the buffer is not reflected.
    DX11BufferDesc* buildBufferDesc(const char* name, DX11ProgramImpl* program, DX11RendererImpl* device);
    void setConstantBuffers(ID3D11DeviceContext* context);

    void createShaderObject(ID3D11Device* device);
    void setShader(ID3D11DeviceContext* context);
    void setSamplers(ID3D11DeviceContext* context);
    // Sets the views of slots 0 to count - 1 (nulls past the stage's own slots).
    void setViews(ID3D11DeviceContext* context, uint32_t count);
    ZUtils::Result setInputLayout(DX11RendererImpl* device);
    void updateUnorderedViews(DX11RendererImpl* device);
    uint32_t bufferSlots() const { return mBuffers.empty() ? 1u : static_cast<uint32_t>(mBuffers.size()); }
    uint32_t samplerSlots() const { return mSamplers.empty() ? 1u : static_cast<uint32_t>(mSamplers.size()); }
    uint32_t textureSlots() const { return mTextures.empty() ? 1u : static_cast<uint32_t>(mTextures.size()); }

    uint32_t mStage;
    ComPtr<ID3D11ShaderReflection> mReflection;
    std::vector<uint8_t> mCode;
    std::vector<ZUtils::Ptr<DX11BufferDesc>> mBuffers;
    std::vector<SamplerBinding> mSamplers;
    std::vector<TextureBinding> mTextures;
    // What is set on the context now; the slots hold references, so a new object at
    // the address of a released one is never mistaken for it.
    std::vector<ComPtr<ID3D11Buffer>> mBufferSlots;
    std::vector<ComPtr<ID3D11SamplerState>> mSamplerSlots;
    std::vector<ComPtr<ID3D11ShaderResourceView>> mViewSlots;
    // The resources of the views (compared, never used).
    std::vector<ID3D11Resource*> mViewResources;
    ComPtr<ID3D11DeviceChild> mShader;
    ComPtr<ID3D11InputLayout> mInputLayout;
    std::vector<ComPtr<ID3D11UnorderedAccessView>> mUnorderedViews;
    uint32_t mUnorderedCount = 0;
};

} // namespace ZDraw
