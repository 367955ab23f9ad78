// The recording device: textures in CPU memory, views, state objects, the immediate
// context that records its calls and moves bytes, and D3D11CreateDevice.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "RecordingObjects.h"

namespace ZD3D11 {

// Implements the device side: textures are byte arrays in CPU memory, the device checks and
// creates objects, and its one context logs the calls it receives and carries out clears, copies
// and maps where the formats allow. Device, context and DXGI face share a single reference count,
// kept by the device, which owns the other two. The creation methods here clear the output first,
// then ask creationFailure for a removed device or an injected failure before they make the
// object. Bound objects are held through rebind and let go by unbindAll. D3D11CreateDevice is the
// way in and works only while recording is enabled.
extern std::vector<RecordingDevice*> gDevices;

// --- Textures and views.

RecordingTexture::RecordingTexture(RecordingDevice* device, const D3D11_TEXTURE2D_DESC& desc)
    : RecordingDescribed(device, desc)
{
    // One zero-filled array per subresource, each with its own tightly packed size. The copy and
    // map code derives its offsets from the same rowPitch and rowCount.
    mBytes.resize(subresourceCount());
    for (UINT sub = 0; sub < subresourceCount(); ++sub) {
        mBytes[sub].assign(static_cast<size_t>(rowPitch(sub)) * rowCount(sub), 0);
    }
}

UINT RecordingTexture::width(UINT subresource) const
{
    // Subresources run through the mip levels of one array slice before the next, so the remainder
    // is the mip level: with 3 levels, subresource 4 is level 1 of slice 1, and a width of 256
    // becomes 128. The lower bound of 1 covers narrow textures, where 4 >> 3 would give 0.
    // MipLevels must not be 0.
    return std::max(1u, mDesc.Width >> (subresource % mDesc.MipLevels));
}

UINT RecordingTexture::height(UINT subresource) const
{
    return std::max(1u, mDesc.Height >> (subresource % mDesc.MipLevels));
}

UINT RecordingTexture::rowPitch(UINT subresource) const
{
    bool blocks = false;
    const UINT bytes = formatBytes(mDesc.Format, blocks);
    // Block formats round up to whole 4 x 4 blocks: BC1 at width 10 has (10 + 3) / 4 = 3 blocks of
    // 8 bytes, so 24 bytes. R8G8B8A8 at the same width has 40.
    return blocks ? (width(subresource) + 3) / 4 * bytes : width(subresource) * bytes;
}

UINT RecordingTexture::rowCount(UINT subresource) const
{
    bool blocks = false;
    formatBytes(mDesc.Format, blocks);
    // Counts rows of blocks for block formats, so a height of 10 gives 3 rows, matching a row
    // pitch that covers one row of blocks.
    return blocks ? (height(subresource) + 3) / 4 : height(subresource);
}

// Turns the view into an index for RecordingTexture::bytes. For an array view with mip 1, first
// slice 2 and 4 levels it is 1 + 2 * 4 = 9; further slices of the view are not addressed.
UINT RecordingRenderTargetView::subresource() const
{
    const UINT levels = mResource->desc().MipLevels;
    if (mDesc.ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2DARRAY) {
        return mDesc.Texture2DArray.MipSlice + mDesc.Texture2DArray.FirstArraySlice * levels;
    }
    return mDesc.Texture2D.MipSlice;
}

// --- The immediate context.

RecordingContext::~RecordingContext()
{
    unbindAll();
}

HRESULT RecordingContext::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown) {
        *object = this;
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The context has no count of its own. A reference to it is a reference to the device, so a caller
// that keeps only the context keeps the device alive too, and neither has to hold the other in a
// cycle.
ULONG RecordingContext::AddRef()
{
    return mDevice->AddRef();
}
ULONG RecordingContext::Release()
{
    return mDevice->Release();
}

void RecordingContext::GetDevice(ID3D11Device** device)
{
    *device = mDevice;
    mDevice->AddRef();
}

void RecordingContext::OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views,
                                          ID3D11DepthStencilView* depthView)
{
    mRecord.calls.push_back("OMSetRenderTargets");
    // The old views are let go before assign overwrites the pointers; otherwise their references
    // would be lost. The new slots start as null so that rebind finds nothing to release in them.
    for (ID3D11RenderTargetView*& bound : mRecord.renderTargets) {
        rebind(bound, static_cast<ID3D11RenderTargetView*>(nullptr));
    }
    mRecord.renderTargets.assign(count, nullptr);
    for (UINT slot = 0; slot < count; ++slot) {
        // A null array with a non-zero count binds empty slots.
        rebind(mRecord.renderTargets[slot], views != nullptr ? views[slot] : nullptr);
    }
    rebind(mRecord.depthView, depthView);
}

void RecordingContext::OMSetBlendState(ID3D11BlendState* state, const FLOAT*, UINT sampleMask)
{
    mRecord.calls.push_back("OMSetBlendState");
    rebind(mRecord.blend, state);
    mRecord.sampleMask = sampleMask;
}

void RecordingContext::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef)
{
    mRecord.calls.push_back("OMSetDepthStencilState");
    rebind(mRecord.depthStencil, state);
    mRecord.stencilReference = stencilRef;
}

void RecordingContext::RSSetState(ID3D11RasterizerState* state)
{
    mRecord.calls.push_back("RSSetState");
    rebind(mRecord.rasterizer, state);
}

void RecordingContext::RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports)
{
    mRecord.calls.push_back("RSSetViewports");
    mRecord.viewports.assign(viewports, viewports + count);
}

void RecordingContext::RSSetScissorRects(UINT count, const D3D11_RECT* rects)
{
    mRecord.calls.push_back("RSSetScissorRects");
    mRecord.scissors.assign(rects, rects + count);
}

namespace {

// Clamps first, so values outside 0 to 1 do not wrap in the cast to a byte, then rounds to the
// nearest step: 0.5 gives 127.5 and becomes 128.
uint8_t unorm8(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void RecordingContext::ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4])
{
    mRecord.calls.push_back("ClearRenderTargetView");
    mRecord.clears.push_back({view, {color[0], color[1], color[2], color[3]}, 0, 0.0f, 0});
    auto* target = static_cast<RecordingRenderTargetView*>(view);
    D3D11_RENDER_TARGET_VIEW_DESC desc;
    target->GetDesc(&desc);
    // The view's format decides here, not the texture's, which may be typeless.
    if (desc.Format != DXGI_FORMAT_R8G8B8A8_UNORM) {
        return; // other formats are only recorded
    }
    const uint8_t texel[4] = {unorm8(color[0]), unorm8(color[1]), unorm8(color[2]), unorm8(color[3])};
    // The whole subresource is filled, regardless of viewports and scissor rectangles, as a clear
    // ignores them.
    std::vector<uint8_t>& bytes = target->texture()->bytes(target->subresource());
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::memcpy(bytes.data() + at, texel, 4);
    }
}

// Only the record shows a depth clear; the bytes of the depth texture stay as they were.
void RecordingContext::ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, FLOAT depth, UINT8 stencil)
{
    mRecord.calls.push_back("ClearDepthStencilView");
    mRecord.clears.push_back({view, {0, 0, 0, 0}, flags, depth, stencil});
}

// Every call is logged before it is examined, so the record also shows copies that move no bytes.
// The destination's depth offset is ignored, as only 2D textures are copied.
void RecordingContext::CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y,
                                             UINT, ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box)
{
    mRecord.calls.push_back("CopySubresourceRegion");
    D3D11_RESOURCE_DIMENSION toDimension;
    D3D11_RESOURCE_DIMENSION fromDimension;
    destination->GetType(&toDimension);
    source->GetType(&fromDimension);
    if (toDimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D || fromDimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
        return; // copies between other resources are only recorded
    }
    auto* to = static_cast<RecordingTexture*>(destination);
    auto* from = static_cast<RecordingTexture*>(source);
    if (destinationSubresource >= to->subresourceCount() || sourceSubresource >= from->subresourceCount()) {
        return;
    }
    bool blocks = false;
    const UINT texel = formatBytes(from->desc().Format, blocks);
    // Equal texel sizes are enough, the formats need not match: R32_FLOAT to R8G8B8A8_UNORM copies
    // the 4 bytes of each texel unchanged.
    if (blocks || texel == 0 || formatBytes(to->desc().Format, blocks) != texel) {
        return; // block formats and mismatched texel sizes are only recorded
    }
    // No box means the whole source subresource.
    const UINT left = box != nullptr ? box->left : 0;
    const UINT top = box != nullptr ? box->top : 0;
    const UINT right = box != nullptr ? box->right : from->width(sourceSubresource);
    const UINT bottom = box != nullptr ? box->bottom : from->height(sourceSubresource);
    const UINT width = std::min(right, from->width(sourceSubresource)) - std::min(left, right);
    const UINT height = std::min(bottom, from->height(sourceSubresource)) - std::min(top, bottom);
    // Cuts the copy at the destination's edge: 64 texels placed at x = 48 in a width of 64 leave
    // 16. The inner min keeps the unsigned subtraction from wrapping when x lies beyond the edge,
    // so the width becomes 0.
    const UINT copyWidth =
        std::min(width, to->width(destinationSubresource) - std::min(x, to->width(destinationSubresource)));
    const UINT copyHeight =
        std::min(height, to->height(destinationSubresource) - std::min(y, to->height(destinationSubresource)));
    // Goes row by row because the two textures can have different pitches.
    for (UINT row = 0; row < copyHeight; ++row) {
        const uint8_t* in = from->bytes(sourceSubresource).data() +
                            static_cast<size_t>(top + row) * from->rowPitch(sourceSubresource) + left * texel;
        uint8_t* out = to->bytes(destinationSubresource).data() +
                       static_cast<size_t>(y + row) * to->rowPitch(destinationSubresource) + x * texel;
        std::memcpy(out, in, static_cast<size_t>(copyWidth) * texel);
    }
}

// Hands out a pointer straight into the resource's storage. Writes therefore take effect at once
// and Unmap has nothing to transfer. The map type is recorded but changes nothing here: a
// discarding map still shows the old contents. Failing calls are recorded too, and leave mapped
// untouched.
HRESULT RecordingContext::Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT,
                              D3D11_MAPPED_SUBRESOURCE* mapped)
{
    mRecord.calls.push_back("Map");
    mRecord.mapTypes.push_back(type);
    D3D11_RESOURCE_DIMENSION dimension;
    resource->GetType(&dimension);
    if (dimension == D3D11_RESOURCE_DIMENSION_BUFFER) {
        auto* buffer = static_cast<RecordingBuffer*>(resource);
        // A resource created without CPU access cannot be mapped; the same rule holds for the two
        // texture kinds below. A buffer has the single subresource 0.
        if (buffer->desc().CPUAccessFlags == 0 || subresource != 0) {
            return E_INVALIDARG;
        }
        mapped->pData = buffer->bytes().data();
        mapped->RowPitch = buffer->desc().ByteWidth;
        mapped->DepthPitch = buffer->desc().ByteWidth;
        return S_OK;
    }
    if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        auto* volume = static_cast<RecordingTexture3D*>(resource);
        if (volume->desc().CPUAccessFlags == 0 || subresource >= volume->levelCount()) {
            return E_INVALIDARG;
        }
        mapped->pData = volume->bytes(subresource).data();
        mapped->RowPitch = volume->rowPitch(subresource);
        mapped->DepthPitch = volume->depthPitch(subresource);
        return S_OK;
    }
    // Whatever is neither a buffer nor a volume is taken for a 2D texture.
    auto* texture = static_cast<RecordingTexture*>(resource);
    if (texture->desc().CPUAccessFlags == 0 || subresource >= texture->subresourceCount()) {
        return E_INVALIDARG;
    }
    mapped->pData = texture->bytes(subresource).data();
    mapped->RowPitch = texture->rowPitch(subresource);
    // Block formats count rows of blocks: BC1 at 16 x 16 has a row pitch of 32 and 4 rows, so 128.
    mapped->DepthPitch = texture->rowPitch(subresource) * texture->rowCount(subresource);
    return S_OK;
}

void RecordingContext::Unmap(ID3D11Resource*, UINT)
{
    mRecord.calls.push_back("Unmap");
}

void RecordingContext::ClearState()
{
    mRecord.calls.push_back("ClearState");
    unbindAll();
}

// Serves ClearState and the destructors of context and device. It can run more than once, since a
// second pass finds null pointers and empty lists. Each pointer is rebound to null before its list
// is cleared, because clearing alone would drop the pointers without releasing them. A new kind of
// binding has to be added here as well, or its object stays referenced.
void RecordingContext::unbindAll()
{
    for (ID3D11RenderTargetView*& bound : mRecord.renderTargets) {
        rebind(bound, static_cast<ID3D11RenderTargetView*>(nullptr));
    }
    mRecord.renderTargets.clear();
    rebind(mRecord.depthView, static_cast<ID3D11DepthStencilView*>(nullptr));
    rebind(mRecord.rasterizer, static_cast<ID3D11RasterizerState*>(nullptr));
    rebind(mRecord.depthStencil, static_cast<ID3D11DepthStencilState*>(nullptr));
    rebind(mRecord.blend, static_cast<ID3D11BlendState*>(nullptr));
    for (VertexBufferBinding& bound : mRecord.vertexBuffers) {
        rebind(bound.buffer, static_cast<ID3D11Buffer*>(nullptr));
    }
    mRecord.vertexBuffers.clear();
    rebind(mRecord.indexBuffer, static_cast<ID3D11Buffer*>(nullptr));
    rebind(mInputLayout, static_cast<ID3D11InputLayout*>(nullptr));
    unbindStages();
}

// --- The device.

// The device's DXGI face: shares the device's reference count.
class RecordingDevice::DxgiDevice : public IDXGIDevice {
public:
    explicit DxgiDevice(RecordingDevice* device) : mDevice(device) {}
    // Queries go to the device, so both faces answer for the same interfaces and act as one COM
    // object.
    HRESULT QueryInterface(REFIID iid, void** object) override { return mDevice->QueryInterface(iid, object); }
    ULONG AddRef() override { return mDevice->AddRef(); }
    ULONG Release() override { return mDevice->Release(); }
    HRESULT GetAdapter(IDXGIAdapter** adapter) override
    {
        *adapter = mDevice->adapter();
        if (*adapter == nullptr) {
            return DXGI_ERROR_NOT_FOUND;
        }
        (*adapter)->AddRef();
        return S_OK;
    }

private:
    // Not counted: the device owns this object, and a counted pointer back would keep the device
    // alive forever.
    RecordingDevice* mDevice;
};

RecordingDevice::RecordingDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType)
    : mAdapter(adapter), mDriverType(driverType), mContext(std::make_unique<RecordingContext>(this)),
      mDxgi(std::make_unique<DxgiDevice>(this))
{
    // Without an adapter the device gets one with all displays, so that GetAdapter and
    // GetContainingOutput have something to work with. The creation reference is released only
    // after mAdapter has taken its own.
    if (adapter == nullptr) {
        IDXGIAdapter* reference = makeReferenceAdapter();
        mAdapter = reference;
        reference->Release();
    }
    gDevices.push_back(this);
}

RecordingDevice::~RecordingDevice()
{
    // Bindings are let go in the body, while the device's members still exist.
    mContext->unbindAll();
    gDevices.erase(std::find(gDevices.begin(), gDevices.end(), this));
}

HRESULT RecordingDevice::QueryInterface(REFIID iid, void** object)
{
    // The DXGI face is a separate object, so the base class cannot produce it by a cast. AddRef on
    // the device covers it because the count is shared.
    if (iid == IID_IDXGIDevice) {
        *object = mDxgi.get();
        AddRef();
        return S_OK;
    }
    return Counted<ID3D11Device>::QueryInterface(iid, object);
}

void RecordingDevice::GetImmediateContext(ID3D11DeviceContext** context)
{
    *context = mContext.get();
    // This counts on the device, which is where the caller's Release on the context will arrive.
    AddRef();
}

// Must be called exactly once per creation, since it advances the shared countdown although it is
// const. A removed device answers first and leaves the countdown alone. resourceFailure has to be
// a failure code, as callers test the result with FAILED and would otherwise carry on.
HRESULT RecordingDevice::creationFailure() const
{
    if (mRemovedReason != S_OK) {
        return mRemovedReason;
    }
    return resourceFails() ? controls().resourceFailure : S_OK;
}

HRESULT RecordingDevice::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                         ID3D11Texture2D** texture)
{
    *texture = nullptr;
    bool blocks = false;
    // Invalid descriptions are refused before creationFailure, so they do not use up the
    // countdown. Zero mip levels are refused, not expanded to a full chain; the size methods
    // divide by that number. A side of 16384 reaches 1 after 14 halvings, which makes the 15
    // levels allowed.
    if (desc == nullptr || desc->Width == 0 || desc->Height == 0 || desc->Width > 16384 || desc->Height > 16384 ||
        desc->ArraySize == 0 || desc->ArraySize > 2048 || desc->MipLevels == 0 || desc->MipLevels > 15 ||
        formatBytes(desc->Format, blocks) == 0) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    auto* made = new RecordingTexture(this, *desc);
    if (initial != nullptr) {
        // The caller supplies one entry per subresource, all mips of a slice before the next
        // slice. Its rows may be padded: each step uses SysMemPitch on the source side and the
        // texture's own pitch on the other, and copies only the latter's length.
        for (UINT sub = 0; sub < made->subresourceCount(); ++sub) {
            const UINT pitch = made->rowPitch(sub);
            for (UINT row = 0; row < made->rowCount(sub); ++row) {
                std::memcpy(made->bytes(sub).data() + static_cast<size_t>(row) * pitch,
                            static_cast<const uint8_t*>(initial[sub].pSysMem) +
                                static_cast<size_t>(row) * initial[sub].SysMemPitch,
                            pitch);
            }
        }
    }
    *texture = made;
    return S_OK;
}

// Shared by the render target and depth views. The texture must have been created with the
// matching bind flag, and the view's format must support the use, which is how a typeless texture
// gets its concrete format. These checks come before creationFailure, so a refused view does not
// count towards an injected failure.
template <class View, class Interface, class Desc>
HRESULT RecordingDevice::createTextureView(ID3D11Resource* resource, const Desc* desc, UINT bindFlag,
                                           decltype(Desc::ViewDimension) dimension, UINT support, Interface** view)
{
    *view = nullptr;
    auto* texture = static_cast<RecordingTexture*>(resource);
    if (texture == nullptr || (texture->desc().BindFlags & bindFlag) == 0) {
        return E_INVALIDARG;
    }
    // Zeroed first, so the default view is on mip level 0 with the texture's own format. A given
    // description replaces it as a whole and is not merged field by field.
    Desc viewDesc{};
    viewDesc.Format = texture->desc().Format;
    viewDesc.ViewDimension = dimension;
    if (desc != nullptr) {
        viewDesc = *desc;
    }
    if ((formatSupport(viewDesc.Format) & support) == 0) {
        return E_INVALIDARG;
    }
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *view = new View(texture, viewDesc);
    return S_OK;
}

HRESULT RecordingDevice::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                                ID3D11RenderTargetView** view)
{
    return createTextureView<RecordingRenderTargetView>(resource, desc, D3D11_BIND_RENDER_TARGET,
                                                        D3D11_RTV_DIMENSION_TEXTURE2D,
                                                        D3D11_FORMAT_SUPPORT_RENDER_TARGET, view);
}

HRESULT RecordingDevice::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                                ID3D11DepthStencilView** view)
{
    return createTextureView<RecordingDepthStencilView>(resource, desc, D3D11_BIND_DEPTH_STENCIL,
                                                        D3D11_DSV_DIMENSION_TEXTURE2D,
                                                        D3D11_FORMAT_SUPPORT_DEPTH_STENCIL, view);
}

// The description must not be null. Each call makes a new object, even for equal descriptions, and
// counts towards the injected failure; the depth-stencil and blend states below work alike.
HRESULT RecordingDevice::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state)
{
    *state = nullptr;
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *state = new RecordingRasterizerState(this, *desc);
    return S_OK;
}

HRESULT RecordingDevice::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state)
{
    *state = nullptr;
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *state = new RecordingDepthStencilState(this, *desc);
    return S_OK;
}

HRESULT RecordingDevice::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state)
{
    *state = nullptr;
    if (const HRESULT failure = creationFailure(); FAILED(failure)) {
        return failure;
    }
    *state = new RecordingBlendState(this, *desc);
    return S_OK;
}

HRESULT RecordingDevice::CheckFormatSupport(DXGI_FORMAT format, UINT* support)
{
    *support = formatSupport(format);
    // An unknown format fails and also reports 0, so callers may test either one.
    return *support != 0 ? S_OK : E_FAIL;
}

} // namespace ZD3D11

using namespace ZD3D11;

HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, void*, UINT,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** context)
{
    if (device != nullptr) {
        *device = nullptr;
    }
    if (context != nullptr) {
        *context = nullptr;
    }
    if (!recordingEnabled()) {
        return DXGI_ERROR_UNSUPPORTED;
    }
    // An adapter goes with driver type unknown; without one a type must be named.
    if ((adapter != nullptr) != (driverType == D3D_DRIVER_TYPE_UNKNOWN) || sdkVersion != D3D11_SDK_VERSION) {
        return E_INVALIDARG;
    }
    // No list counts as asking for level 11.0, the only level offered. A list without it is
    // refused, wherever else its levels lie.
    const bool asksLevel11 = featureLevels == nullptr ||
                             std::find(featureLevels, featureLevels + featureLevelCount, D3D_FEATURE_LEVEL_11_0) !=
                                 featureLevels + featureLevelCount;
    if (!asksLevel11) {
        return E_INVALIDARG;
    }
    if (featureLevel != nullptr) {
        *featureLevel = D3D_FEATURE_LEVEL_11_0;
    }
    // The probe returns before the injected failure is looked at, so it does not consume it. The
    // feature level has already been written by then.
    if (device == nullptr && context == nullptr) {
        return S_FALSE; // a probe: the device would be made
    }
    if (FAILED(controls().nextDeviceFailure)) {
        const HRESULT failure = controls().nextDeviceFailure;
        // Reset before returning, so the failure strikes one creation and the next attempt
        // succeeds.
        controls().nextDeviceFailure = S_OK;
        return failure;
    }
    auto* made = new RecordingDevice(adapter, driverType);
    if (context != nullptr) {
        made->GetImmediateContext(context);
    }
    if (device != nullptr) {
        *device = made;
    } else {
        // With only the context requested, the creation reference is dropped; the one taken by
        // GetImmediateContext keeps device and context alive until the caller releases the
        // context.
        made->Release();
    }
    return S_OK;
}
