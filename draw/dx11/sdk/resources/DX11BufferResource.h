// Shader data buffers: a Direct3D buffer fed from the CPU through a staging copy
// (or written in place when dynamic) and brought up to date by a commit just before
// it is bound; the view class binds such a buffer as a shader resource (texture
// buffers). Reached only by the driver.
#pragma once

#include <stdint.h>

#include "DX11Resource.h"
#include "DX11TextureBase.h"
#include "zd3d11/D3D11.h"
#include "zdrawd3d/ComPtr.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11RendererImpl;

// Flags of a shader data buffer.
inline constexpr uint32_t kBufferDynamic = 1;
inline constexpr uint32_t kBufferRenderTarget = 2;
inline constexpr uint32_t kBufferShaderResource = 4;
inline constexpr uint32_t kBufferUnorderedAccess = 8;

class DX11BufferResource : public ZUtils::Implement<ZUtils::Unknown>, public DX11Resource {
public:
    DX11BufferResource(DX11RendererImpl* renderer, uint32_t size, uint32_t flags, ZUtils::Result& result);
    ~DX11BufferResource() override;

    // The write pointer of the staging copy (of the buffer itself when dynamic).
    ZUtils::Result lockBuffer(void** data);
    ZUtils::Result unlockBuffer();
    // Copies what unlock left to the buffer (once per write).
    ZUtils::Result commitBuffer();
    // Commits, then gives the buffer.
    ID3D11Buffer* getBuffer();

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

protected:
    ZUtils::Result makeBuffer();
    bool dynamic() const { return (mFlags & kBufferDynamic) != 0; }

    DX11RendererImpl* mRenderer;
    uint32_t mSize;
    uint32_t mFlags;
    D3D11_BUFFER_DESC mDesc{};
    ComPtr<ID3D11Buffer> mBuffer;
    ComPtr<ID3D11Buffer> mStaging;
    bool mDirty = false;
};

// A shader data buffer that shaders read through a buffer view of `elements` elements
// of `format` (and, with kBufferUnorderedAccess, write through an unordered-access view).
class DX11BufferView : public DX11BufferResource, public DX11ShaderView {
public:
    DX11BufferView(DX11RendererImpl* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements, uint32_t flags,
                   ZUtils::Result& result);

    // Commits, then gives the view (made again when it was released); null when the
    // commit fails.
    ID3D11ShaderResourceView* getShaderView() override;
    // Commits, then gives the buffer.
    ID3D11Resource* getResource() override { return getBuffer(); }
    ID3D11UnorderedAccessView* getUnorderedAccessView() override { return mAccessView.get(); }
    const D3D11_SHADER_RESOURCE_VIEW_DESC& viewDesc() const { return mViewDesc; }

    void releaseDeviceObjects() override;

private:
    ZUtils::Result makeView();
    ZUtils::Result makeAccessView();

    D3D11_SHADER_RESOURCE_VIEW_DESC mViewDesc{};
    ComPtr<ID3D11ShaderResourceView> mView;
    ComPtr<ID3D11UnorderedAccessView> mAccessView;
};

} // namespace ZDraw
