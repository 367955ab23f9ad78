// The Direct3D 10 device of the stand-in: a front of a recording device and its
// immediate context, translating the descriptions Direct3D 10 lays out its own way.
#include <vector>

#include "RecordingObjects.h"
#include "zd3d11/D3D10.h"

namespace ZD3D11 {

// Runs Direct3D 10 calls on a recording device that speaks Direct3D 11. D3D10CreateDevice and
// D3D10CreateDevice1 go through createFront, which makes the recording device and wraps it in a
// RecordingDevice10 that becomes its owner. Creation calls then go to that device, and state, draw
// and copy calls to its immediate context, whose record recordOf reads back. Descriptions laid out
// differently in Direct3D 10 are widened first; the rest pass as they are. Buffers, textures and
// queries have Direct3D 10 methods of their own for mapping and polling, which hand the object
// itself to the same context.
HRESULT RecordingBuffer::Map(D3D10_MAP type, UINT flags, void** data)
{
    // The context below fills a local structure, so a null data pointer would go unnoticed there
    // and has to be refused here.
    if (data == nullptr) {
        return E_INVALIDARG;
    }
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // A buffer has a single subresource, hence index 0. The caller takes a bare pointer, so the
    // pitches in mapped are dropped, and a failed map leaves null in *data instead of an old
    // pointer.
    const HRESULT result = mDevice->context()->Map(this, 0, type, flags, &mapped);
    *data = SUCCEEDED(result) ? mapped.pData : nullptr;
    return result;
}

void RecordingBuffer::Unmap()
{
    // Names subresource 0 again, the one Map used.
    mDevice->context()->Unmap(this, 0);
}

// Maps one subresource through the context and cuts the answer down to the two fields the 2D
// structure has.
HRESULT RecordingTexture::Map(UINT subresource, D3D10_MAP type, UINT flags, D3D10_MAPPED_TEXTURE2D* mapped)
{
    if (mapped == nullptr) {
        return E_INVALIDARG;
    }
    D3D11_MAPPED_SUBRESOURCE wide{};
    // The depth pitch has no place in the 2D result: a map that gives pData p, RowPitch 256 and
    // DepthPitch 4096 comes back as {p, 256}. On failure the caller's structure is reset to a null
    // pointer and zero pitch.
    const HRESULT result = mDevice->context()->Map(this, subresource, type, flags, &wide);
    *mapped = SUCCEEDED(result) ? D3D10_MAPPED_TEXTURE2D{wide.pData, wide.RowPitch} : D3D10_MAPPED_TEXTURE2D{};
    return result;
}

void RecordingTexture::Unmap(UINT subresource)
{
    mDevice->context()->Unmap(this, subresource);
}

// Works as the 2D Map does but passes the depth pitch on too, because a caller needs it to step
// between slices: with DepthPitch 1024, slice 3 starts 3072 bytes after pData.
HRESULT RecordingTexture3D::Map(UINT subresource, D3D10_MAP type, UINT flags, D3D10_MAPPED_TEXTURE3D* mapped)
{
    if (mapped == nullptr) {
        return E_INVALIDARG;
    }
    D3D11_MAPPED_SUBRESOURCE wide{};
    const HRESULT result = mDevice->context()->Map(this, subresource, type, flags, &wide);
    *mapped = SUCCEEDED(result) ? D3D10_MAPPED_TEXTURE3D{wide.pData, wide.RowPitch, wide.DepthPitch}
                                : D3D10_MAPPED_TEXTURE3D{};
    return result;
}

void RecordingTexture3D::Unmap(UINT subresource)
{
    mDevice->context()->Unmap(this, subresource);
}

// The context takes the query as a general asynchronous object. mDevice is a plain pointer here,
// so the device must still be alive when this is called.
void RecordingQuery::Begin()
{
    mDevice->context()->Begin(this);
}

void RecordingQuery::End()
{
    mDevice->context()->End(this);
}

// The context's status comes back unchanged, so success codes other than S_OK reach a caller that
// polls for the result.
HRESULT RecordingQuery::GetData(void* data, UINT size, UINT flags)
{
    return mDevice->context()->GetData(this, data, size, flags);
}

namespace {

// Direct3D 10 buffers as the recording context takes them.
std::vector<ID3D11Buffer*> wide(UINT count, ID3D10Buffer* const* buffers)
{
    // Each ID3D10Buffer pointer converts to an ID3D11Buffer pointer, but an array of them does
    // not, so the pointers are copied one by one. A null array becomes count null pointers:
    // wide(3, nullptr) gives three empty entries. A non-null array must hold at least count
    // entries.
    return buffers != nullptr ? std::vector<ID3D11Buffer*>(buffers, buffers + count)
                              : std::vector<ID3D11Buffer*>(count);
}

// The front owns its recording device through mDevice and keeps no binding or object list of its
// own, so all state set through it lives in the device's context. Its feature level decides which
// device interfaces it admits to.
class RecordingDevice10 final : public Counted<ID3D10Device1> {
public:
    RecordingDevice10(RecordingDevice* device, D3D10_FEATURE_LEVEL1 level)
        : mDevice(device), mContext(device->context()), mLevel(level)
    {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        // The swap chain and IDXGIDevice find the recording device behind the front.
        if (iid == IID_IDXGIDevice || iid == IID_ID3D11Device) {
            // This bypasses the front's own reference count: the query is answered by the
            // recording device, so the pointer handed out belongs to that object and not to this
            // one.
            return mDevice->QueryInterface(iid, object);
        }
        // The remaining ids go to the shared lookup, which accepts IUnknown and whatever answers()
        // below admits.
        return Counted<ID3D10Device1>::QueryInterface(iid, object);
    }

    HRESULT CreateTexture2D(const D3D10_TEXTURE2D_DESC* desc, const D3D10_SUBRESOURCE_DATA* initial,
                            ID3D10Texture2D** texture) override
    {
        // The result is written through texture after the call whatever the outcome, so a null
        // pointer has to be turned away first.
        if (texture == nullptr) {
            return E_INVALIDARG;
        }
        // The recording device writes an ID3D11Texture2D pointer, so a local of that type receives
        // it before the downcast. Starting it at null means a failure that writes nothing still
        // gives the caller null.
        ID3D11Texture2D* made = nullptr;
        const HRESULT result = mDevice->CreateTexture2D(desc, initial, &made);
        *texture = static_cast<ID3D10Texture2D*>(made); // every 2D texture of the recording device is one
        return result;
    }
    HRESULT CreateTexture3D(const D3D10_TEXTURE3D_DESC* desc, const D3D10_SUBRESOURCE_DATA* initial,
                            ID3D10Texture3D** texture) override
    {
        if (texture == nullptr) {
            return E_INVALIDARG;
        }
        ID3D11Texture3D* made = nullptr;
        const HRESULT result = mDevice->CreateTexture3D(desc, initial, &made);
        *texture = static_cast<ID3D10Texture3D*>(made); // every 3D texture of the recording device is one
        return result;
    }
    HRESULT CreateRenderTargetView(ID3D10Resource* resource, const D3D10_RENDER_TARGET_VIEW_DESC* desc,
                                   ID3D10RenderTargetView** view) override
    {
        // The Direct3D 10 resource, description and view pointers convert without help, so nothing
        // is copied and argument checks are left to the recording device.
        return mDevice->CreateRenderTargetView(resource, desc, view);
    }
    HRESULT CreateDepthStencilView(ID3D10Resource* resource, const D3D10_DEPTH_STENCIL_VIEW_DESC* desc,
                                   ID3D10DepthStencilView** view) override
    {
        // A null description is passed on as null and not as a zeroed one, so that the recording
        // device can choose the view from the resource itself.
        if (desc == nullptr) {
            return mDevice->CreateDepthStencilView(resource, nullptr, view);
        }
        // Zeroing first gives a defined value to the fields that have no Direct3D 10 counterpart
        // and are not copied below.
        D3D11_DEPTH_STENCIL_VIEW_DESC wide{};
        wide.Format = desc->Format;
        wide.ViewDimension = desc->ViewDimension;
        // The dimension tells which member of the description holds the data. An array view of
        // level 0, first slice 2, one slice long keeps its slice numbers only by way of
        // Texture2DArray; the other dimensions are copied through Texture2D.
        if (desc->ViewDimension == D3D11_DSV_DIMENSION_TEXTURE2DARRAY) {
            wide.Texture2DArray = desc->Texture2DArray;
        } else {
            wide.Texture2D = desc->Texture2D;
        }
        return mDevice->CreateDepthStencilView(resource, &wide, view);
    }
    HRESULT CreateRasterizerState(const D3D10_RASTERIZER_DESC* desc, ID3D10RasterizerState** state) override
    {
        return mDevice->CreateRasterizerState(desc, state);
    }
    HRESULT CreateDepthStencilState(const D3D10_DEPTH_STENCIL_DESC* desc, ID3D10DepthStencilState** state) override
    {
        return mDevice->CreateDepthStencilState(desc, state);
    }
    // Spreads one set of blend factors and operations over eight render targets, while the enable
    // flag and write mask are taken per target.
    HRESULT CreateBlendState(const D3D10_BLEND_DESC* desc, ID3D10BlendState** state) override
    {
        if (desc == nullptr) {
            return E_INVALIDARG;
        }
        D3D11_BLEND_DESC wide{};
        wide.AlphaToCoverageEnable = desc->AlphaToCoverageEnable;
        // Direct3D 11 looks at RenderTarget[0] alone unless this is set, and the separate enable
        // flags and write masks of targets 1 to 7 would then be lost.
        wide.IndependentBlendEnable = 1;
        // With BlendEnable {1, 0, ...} and one SrcBlend, entry 0 blends and entry 1 does not,
        // though both carry the same SrcBlend. The braces fill the target's fields in declaration
        // order, so the order here matters.
        for (UINT target = 0; target < 8; ++target) {
            wide.RenderTarget[target] = {desc->BlendEnable[target], desc->SrcBlend,
                                         desc->DestBlend,           desc->BlendOp,
                                         desc->SrcBlendAlpha,       desc->DestBlendAlpha,
                                         desc->BlendOpAlpha,        desc->RenderTargetWriteMask[target]};
        }
        return mDevice->CreateBlendState(&wide, state);
    }
    HRESULT CreateBuffer(const D3D10_BUFFER_DESC* desc, const D3D10_SUBRESOURCE_DATA* initial,
                         ID3D10Buffer** buffer) override
    {
        // The description is read field by field below, so null cannot simply be forwarded as the
        // sampler and rasterizer calls do.
        if (desc == nullptr) {
            return E_INVALIDARG;
        }
        if (buffer == nullptr) {
            return E_INVALIDARG;
        }
        // The last field is the structure stride, for which Direct3D 10 has no field; it is 0. The
        // other five are copied in declaration order.
        const D3D11_BUFFER_DESC full{desc->ByteWidth,      desc->Usage,     desc->BindFlags,
                                     desc->CPUAccessFlags, desc->MiscFlags, 0};
        ID3D11Buffer* made = nullptr;
        // The description in full is a local, so it has to last only for this call; the initial
        // data is passed through as given.
        const HRESULT result = mDevice->CreateBuffer(&full, initial, &made);
        *buffer = static_cast<ID3D10Buffer*>(made); // every buffer of the recording device is one
        return result;
    }
    HRESULT CreateInputLayout(const D3D10_INPUT_ELEMENT_DESC* elements, UINT count, const void* byteCode,
                              SIZE_T byteCodeLength, ID3D10InputLayout** layout) override
    {
        return mDevice->CreateInputLayout(elements, count, byteCode, byteCodeLength, layout);
    }
    HRESULT CreateSamplerState(const D3D10_SAMPLER_DESC* desc, ID3D10SamplerState** state) override
    {
        return mDevice->CreateSamplerState(desc, state);
    }
    HRESULT CreateShaderResourceView(ID3D10Resource* resource, const D3D10_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D10ShaderResourceView** view) override
    {
        return mDevice->CreateShaderResourceView(resource, desc, view);
    }
    HRESULT CreateQuery(const D3D10_QUERY_DESC* desc, ID3D10Query** query) override
    {
        if (query == nullptr) {
            return E_INVALIDARG;
        }
        ID3D11Query* made = nullptr;
        const HRESULT result = mDevice->CreateQuery(desc, &made);
        *query = static_cast<ID3D10Query*>(made); // every query of the recording device is one
        return result;
    }
    HRESULT CreateVertexShader(const void* byteCode, SIZE_T length, ID3D10VertexShader** shader) override
    {
        // The null is the class linkage argument, which the Direct3D 10 call lacks. The geometry
        // and pixel shader calls fill it the same way.
        return mDevice->CreateVertexShader(byteCode, length, nullptr, shader);
    }
    HRESULT CreateGeometryShader(const void* byteCode, SIZE_T length, ID3D10GeometryShader** shader) override
    {
        return mDevice->CreateGeometryShader(byteCode, length, nullptr, shader);
    }
    HRESULT CreatePixelShader(const void* byteCode, SIZE_T length, ID3D10PixelShader** shader) override
    {
        return mDevice->CreatePixelShader(byteCode, length, nullptr, shader);
    }
    HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) override
    {
        return mDevice->CheckFormatSupport(format, support);
    }
    HRESULT GetDeviceRemovedReason() override { return mDevice->GetDeviceRemovedReason(); }

    void OMSetRenderTargets(UINT count, ID3D10RenderTargetView* const* views,
                            ID3D10DepthStencilView* depthView) override
    {
        mContext->OMSetRenderTargets(count, views, depthView);
    }
    void OMSetBlendState(ID3D10BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) override
    {
        mContext->OMSetBlendState(state, blendFactor, sampleMask);
    }
    void OMSetDepthStencilState(ID3D10DepthStencilState* state, UINT stencilRef) override
    {
        mContext->OMSetDepthStencilState(state, stencilRef);
    }
    void RSSetState(ID3D10RasterizerState* state) override { mContext->RSSetState(state); }
    void RSSetViewports(UINT count, const D3D10_VIEWPORT* viewports) override
    {
        // Viewports need a real conversion: position and size are cast to FLOAT, while the depth
        // range is copied. A Width of 640 and Height of 480 become 640.0f and 480.0f.
        std::vector<D3D11_VIEWPORT> wide;
        // With a count of 0 the array is not touched, so viewports may then be null; otherwise it
        // must hold count entries.
        for (UINT at = 0; at < count; ++at) {
            const D3D10_VIEWPORT& v = viewports[at];
            wide.push_back({static_cast<FLOAT>(v.TopLeftX), static_cast<FLOAT>(v.TopLeftY), static_cast<FLOAT>(v.Width),
                            static_cast<FLOAT>(v.Height), v.MinDepth, v.MaxDepth});
        }
        mContext->RSSetViewports(count, wide.data());
    }
    void RSSetScissorRects(UINT count, const D3D10_RECT* rects) override { mContext->RSSetScissorRects(count, rects); }
    void ClearRenderTargetView(ID3D10RenderTargetView* view, const FLOAT color[4]) override
    {
        mContext->ClearRenderTargetView(view, color);
    }
    void ClearDepthStencilView(ID3D10DepthStencilView* view, UINT flags, FLOAT depth, UINT8 stencil) override
    {
        mContext->ClearDepthStencilView(view, flags, depth, stencil);
    }
    void ClearState() override { mContext->ClearState(); }
    void CopyResource(ID3D10Resource* destination, ID3D10Resource* source) override
    {
        mContext->CopyResource(destination, source);
    }
    void CopySubresourceRegion(ID3D10Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT z,
                               ID3D10Resource* source, UINT sourceSubresource, const D3D10_BOX* box) override
    {
        mContext->CopySubresourceRegion(destination, destinationSubresource, x, y, z, source, sourceSubresource, box);
    }
    void IASetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets) override
    {
        // The temporary vector lives until the end of the full expression, so data() stays valid
        // throughout the call but not beyond it. The constant buffer setters below rely on the
        // same lifetime.
        mContext->IASetVertexBuffers(startSlot, count, wide(count, buffers).data(), strides, offsets);
    }
    void IASetIndexBuffer(ID3D10Buffer* buffer, DXGI_FORMAT format, UINT offset) override
    {
        mContext->IASetIndexBuffer(buffer, format, offset);
    }
    void IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY topology) override
    {
        mContext->IASetPrimitiveTopology(topology);
    }
    void IASetInputLayout(ID3D10InputLayout* layout) override { mContext->IASetInputLayout(layout); }
    void Draw(UINT vertexCount, UINT startVertex) override { mContext->Draw(vertexCount, startVertex); }
    void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) override
    {
        mContext->DrawIndexed(indexCount, startIndex, baseVertex);
    }
    void DrawIndexedInstanced(UINT indexCount, UINT instanceCount, UINT startIndex, INT baseVertex,
                              UINT startInstance) override
    {
        mContext->DrawIndexedInstanced(indexCount, instanceCount, startIndex, baseVertex, startInstance);
    }
    // The null and 0 are the class instances and their count, arguments the Direct3D 10 setters do
    // not have.
    void VSSetShader(ID3D10VertexShader* shader) override { mContext->VSSetShader(shader, nullptr, 0); }
    void GSSetShader(ID3D10GeometryShader* shader) override { mContext->GSSetShader(shader, nullptr, 0); }
    void PSSetShader(ID3D10PixelShader* shader) override { mContext->PSSetShader(shader, nullptr, 0); }
    void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers) override
    {
        mContext->VSSetConstantBuffers(startSlot, count, wide(count, buffers).data());
    }
    void GSSetConstantBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers) override
    {
        mContext->GSSetConstantBuffers(startSlot, count, wide(count, buffers).data());
    }
    void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers) override
    {
        mContext->PSSetConstantBuffers(startSlot, count, wide(count, buffers).data());
    }
    void VSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) override
    {
        // Sampler arrays convert directly, as do shader resource views, so they skip the copy that
        // wide makes for buffers.
        mContext->VSSetSamplers(startSlot, count, samplers);
    }
    void GSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) override
    {
        mContext->GSSetSamplers(startSlot, count, samplers);
    }
    void PSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) override
    {
        mContext->PSSetSamplers(startSlot, count, samplers);
    }
    void VSSetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView* const* views) override
    {
        mContext->VSSetShaderResources(startSlot, count, views);
    }
    void GSSetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView* const* views) override
    {
        mContext->GSSetShaderResources(startSlot, count, views);
    }
    void PSSetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView* const* views) override
    {
        mContext->PSSetShaderResources(startSlot, count, views);
    }

    // Reports the level given at creation, not the recording device's own, which is fixed at 11.0.
    D3D10_FEATURE_LEVEL1 GetFeatureLevel() override { return mLevel; }

    RecordingContext* context() const { return mContext; }

protected:
    bool answers(REFIID iid) override
    {
        // A front made at level 10.0 refuses ID3D10Device1 with E_NOINTERFACE although the class
        // implements it, so a caller can detect 10.1 by query.
        return iid == IID_ID3D10Device || (iid == IID_ID3D10Device1 && mLevel == D3D10_FEATURE_LEVEL_10_1);
    }

private:
    // Keeps the recording device, and with it the context, alive until the front is destroyed.
    Held<RecordingDevice> mDevice;
    // Not counted: it stays valid because mDevice is held for as long as this object exists.
    RecordingContext* mContext; // part of mDevice
    D3D10_FEATURE_LEVEL1 mLevel;
};

// A recording device for a Direct3D 10 creation, or the failure to answer.
HRESULT createFront(IDXGIAdapter* adapter, D3D10_DRIVER_TYPE driverType, UINT sdkVersion, UINT wantedSdk,
                    D3D10_FEATURE_LEVEL1 level, RecordingDevice10** made)
{
    *made = nullptr;
    // Checked before the arguments, so with recording off even a bad call reports
    // DXGI_ERROR_UNSUPPORTED.
    if (!recordingEnabled()) {
        return DXGI_ERROR_UNSUPPORTED;
    }
    // An adapter goes with the hardware driver type.
    if ((adapter != nullptr && driverType != D3D10_DRIVER_TYPE_HARDWARE) || sdkVersion != wantedSdk) {
        // Returning here leaves an injected failure in place for the next well-formed creation.
        return E_INVALIDARG;
    }
    if (FAILED(controls().nextDeviceFailure)) {
        const HRESULT failure = controls().nextDeviceFailure;
        // The injected failure is used up by one creation; the following one succeeds unless it is
        // set again.
        controls().nextDeviceFailure = S_OK;
        return failure;
    }
    // Direct3D 11 wants the unknown driver type when an adapter is given, although the Direct3D 10
    // caller passed hardware. Without an adapter, reference stays reference and the other types
    // become hardware.
    const D3D_DRIVER_TYPE type = adapter != nullptr                          ? D3D_DRIVER_TYPE_UNKNOWN
                                 : driverType == D3D10_DRIVER_TYPE_REFERENCE ? D3D_DRIVER_TYPE_REFERENCE
                                                                             : D3D_DRIVER_TYPE_HARDWARE;
    auto* device = new RecordingDevice(adapter, type);
    *made = new RecordingDevice10(device, level);
    // The new device starts with one reference and the front's Held adds a second; dropping the
    // first leaves 1, owned by the front. Releasing before the front is built would destroy the
    // device.
    device->Release();
    return S_OK;
}

} // namespace

const ContextRecord& recordOf(ID3D10Device* device)
{
    // The cast is unchecked, so device must have come from one of the creation functions below.
    // The returned reference is into the device's context and ends with the device.
    return static_cast<RecordingDevice10*>(device)->context()->record();
}

} // namespace ZD3D11

HRESULT D3D10CreateDevice1(IDXGIAdapter* adapter, D3D10_DRIVER_TYPE driverType, void*, UINT, D3D10_FEATURE_LEVEL1 level,
                           UINT sdkVersion, ID3D10Device1** device)
{
    if (device == nullptr) {
        return E_INVALIDARG;
    }
    *device = nullptr;
    // Plays a system without Direct3D 10.1. The check applies only while recording is on, so that
    // with recording off createFront still gives its own answer, DXGI_ERROR_UNSUPPORTED.
    if (ZD3D11::recordingEnabled() && !ZD3D11::controls().direct3D101) {
        return E_NOINTERFACE;
    }
    ZD3D11::RecordingDevice10* made = nullptr;
    // createFront sets made to null before it does anything else, so on failure the assignment
    // below stores null.
    const HRESULT result = ZD3D11::createFront(adapter, driverType, sdkVersion, D3D10_1_SDK_VERSION, level, &made);
    *device = made;
    return result;
}

HRESULT D3D10CreateDevice(IDXGIAdapter* adapter, D3D10_DRIVER_TYPE driverType, void*, UINT, UINT sdkVersion,
                          ID3D10Device** device)
{
    if (device == nullptr) {
        return E_INVALIDARG;
    }
    *device = nullptr;
    ZD3D11::RecordingDevice10* made = nullptr;
    // The level is fixed at 10.0, and the direct3D101 control is not consulted, so this call can
    // succeed where D3D10CreateDevice1 is refused.
    const HRESULT result =
        ZD3D11::createFront(adapter, driverType, sdkVersion, D3D10_SDK_VERSION, D3D10_FEATURE_LEVEL_10_0, &made);
    *device = made;
    return result;
}
