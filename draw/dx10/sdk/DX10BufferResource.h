// Shader data buffers: a Direct3D 10 buffer of constants (or of shader-resource data)
// written from the CPU through a staging copy, or mapped in place when dynamic, and
// brought up to date by a flush just before it is handed out; the view class is such a
// buffer read through a shader-resource view (texture buffers). Reached only by the
// driver.
#pragma once

#include <stdint.h>

#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdrawd3d/ComPtr.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10RendererImpl;

// Flags of a shader data buffer.
inline constexpr uint32_t kDX10BufferDynamic = 1;
inline constexpr uint32_t kDX10BufferStreamOutput = 2;
inline constexpr uint32_t kDX10BufferShaderResource = 4;

// What textures and texture buffers give the stages that read them.
class DX10ShaderView {
public:
    virtual ~DX10ShaderView() = default;
    // The view after pending writes are uploaded (not add-referenced), or null.
    virtual ID3D10ShaderResourceView* getShaderView() = 0;
    // The resource after pending writes are uploaded (not add-referenced), or null.
    virtual ID3D10Resource* getResource() = 0;
};

class DX10BufferResource : public ZUtils::Implement<ZUtils::Unknown>, public DX10Resource {
public:
    // The result of making the buffer goes to `result`; the object joins the device's
    // resources only when it succeeded.
    DX10BufferResource(DX10RendererImpl* renderer, uint32_t size, uint32_t flags, ZUtils::Result& result);
    ~DX10BufferResource() override;

    // The write pointer of the staging copy (of the buffer itself when dynamic).
    ZUtils::Result map(void** data);
    ZUtils::Result unmap();
    // Flushes, then gives the buffer (not add-referenced).
    ID3D10Buffer* getBuffer();

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

protected:
    // Copies what unmap left in the staging copy into the buffer.
    ZUtils::Result flush();

    DX10RendererImpl* mRenderer;

private:
    ZUtils::Result createBuffer();
    ZUtils::Result createStagingBuffer();
    bool dynamic() const { return (mFlags & kDX10BufferDynamic) != 0; }

    uint32_t mSize;
    uint32_t mFlags;
    D3D10_BUFFER_DESC mDesc{};
    ComPtr<ID3D10Buffer> mBuffer;
    // The buffer itself when dynamic, else the staging copy made on the first map.
    ComPtr<ID3D10Buffer> mMapTarget;
    bool mDirty = false;
};

// A buffer read through a view of `elements` elements of `format`.
class DX10BufferView : public DX10BufferResource, public DX10ShaderView {
public:
    DX10BufferView(DX10RendererImpl* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements, bool dynamic,
                   ZUtils::Result& result);

    ID3D10ShaderResourceView* getShaderView() override;
    ID3D10Resource* getResource() override { return getBuffer(); }

    void releaseDeviceObjects() override;

private:
    ZUtils::Result createView();

    D3D10_SHADER_RESOURCE_VIEW_DESC mViewDesc{};
    ComPtr<ID3D10ShaderResourceView> mView;
};

} // namespace ZDraw
