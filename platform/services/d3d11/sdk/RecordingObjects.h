// The recording stand-in's classes: one reference-counted base, and the device, its
// context, textures, views, state objects, and the DXGI factory, adapters, outputs and
// swap chains.
#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "zd3d11/D3D10.h"
#include "zd3d11/Recording.h"

namespace ZD3D11 {

// Counts the live objects of the stand-in.
extern std::atomic<uint32_t> gLiveObjects;

// A reference count, and the interface ids the object answers.
template <class Interface>
class Counted : public Interface {
public:
    // Counting in the constructor and destructor, with copying deleted below, makes gLiveObjects
    // rise and fall once per object; a total that does not return to its earlier value points to
    // an unreleased reference.
    Counted() { ++gLiveObjects; }
    ~Counted() override { --gLiveObjects; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    // Clears the output before the lookup, so a refused id leaves null, and adds a reference on
    // success that the caller has to release. The stored pointer is of type Interface.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr) {
            return E_INVALIDARG;
        }
        *object = nullptr;
        if (iid == IID_IUnknown || answers(iid)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++mReferences; }
    // Deletes the object when the count reaches zero. The new count is kept in a local because
    // mReferences no longer exists after the delete.
    ULONG Release() override
    {
        const ULONG left = --mReferences;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    // Reads the count without changing it, unlike AddRef and Release, which report it as a side
    // effect.
    ULONG references() const { return mReferences; }

protected:
    // The ids beside IUnknown that answer this object.
    virtual bool answers(REFIID) { return false; }

private:
    // A new object already carries the reference of whoever made it. Storing it in a Held brings
    // the count to 2, so the maker must still release its own.
    ULONG mReferences = 1;
};

// Holds a reference to an object of the stand-in.
template <class T>
class Held {
public:
    Held() = default;
    // Takes an additional reference and does not adopt the caller's. Being explicit, it keeps a
    // plain pointer from turning into a Held, with a count change, unnoticed.
    explicit Held(T* object) : mObject(object)
    {
        if (mObject != nullptr) {
            mObject->AddRef();
        }
    }
    // Delegates to the pointer constructor, so the copy has a reference of its own and either one
    // may go first.
    Held(const Held& other) : Held(other.mObject) {}
    // The new object is counted before the old one is released. Assigning the object already held,
    // with a count of 1, goes 1, 2, 1; the other order would reach 0 and delete it before it is
    // stored again. Null simply empties the holder.
    Held& operator=(T* object)
    {
        if (object != nullptr) {
            object->AddRef();
        }
        if (mObject != nullptr) {
            mObject->Release();
        }
        mObject = object;
        return *this;
    }
    // Uses the pointer assignment, which already copes with self-assignment.
    Held& operator=(const Held& other) { return *this = other.mObject; }
    ~Held()
    {
        if (mObject != nullptr) {
            mObject->Release();
        }
    }
    // Lends the pointer without adding a reference; whoever keeps it longer than the holder must
    // call AddRef.
    T* get() const { return mObject; }
    // The holder must not be empty here, as no check is made.
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }

private:
    T* mObject = nullptr;
};

// A declaration is enough for the pointer kept in RecordingChild; code that calls into the device
// has to wait until the class is complete.
class RecordingDevice;

// An object a recording device made, which knows its device without holding a
// reference to it, as in Direct3D: the device outlives what it made.
template <class Interface>
class RecordingChild : public Counted<Interface> {
public:
    // Takes no reference on purpose: the context, itself part of the device, holds objects bound
    // to it, and a reference back would keep the device alive for as long as one stayed bound.
    explicit RecordingChild(RecordingDevice* device) : mDevice(device) {}
    void GetDevice(ID3D11Device** device) override;

protected:
    // Must not be used once the device is gone. The Direct3D 10 Map, Begin and similar methods
    // reach the context through it.
    RecordingDevice* mDevice;
};

// A made object that keeps the description it was made from.
template <class Interface, class Desc>
class RecordingDescribed : public RecordingChild<Interface> {
public:
    // The description is copied, so the caller's structure need not outlive the call.
    RecordingDescribed(RecordingDevice* device, const Desc& desc) : RecordingChild<Interface>(device), mDesc(desc) {}
    // Copies the whole description out, so desc must point to storage for it.
    void GetDesc(Desc* desc) override { *desc = mDesc; }
    // Gives the kept description without a copy; the reference is valid while the object lives.
    const Desc& desc() const { return mDesc; }

protected:
    Desc mDesc;
};

// The adapter a device made without one reports: outputs on every display.
IDXGIAdapter* makeReferenceAdapter();

// Whether the next made resource fails (counting down the injected failure).
bool resourceFails();

// Bytes of one texel of a format, or of a 4 x 4 block for block formats (blocks set).
UINT formatBytes(DXGI_FORMAT format, bool& blocks);

// Serves both APIs with one object, since ID3D10Texture2D converts to the Direct3D 11 texture
// type. The contents are kept in ordinary memory, one byte vector for each subresource.
class RecordingTexture : public RecordingDescribed<ID3D10Texture2D, D3D11_TEXTURE2D_DESC> {
public:
    RecordingTexture(RecordingDevice* device, const D3D11_TEXTURE2D_DESC& desc);

    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D; }
    // Goes through the device's context, so a Direct3D 10 map takes the same path as a Direct3D 11
    // one.
    HRESULT Map(UINT subresource, D3D10_MAP type, UINT flags, D3D10_MAPPED_TEXTURE2D* mapped) override;
    void Unmap(UINT subresource) override;

    // Each array slice has its own chain of levels: 3 levels and 2 slices give 6 subresources,
    // numbered 0 to 5, with level 1 of slice 1 at 1 + 1 * 3 = 4.
    UINT subresourceCount() const { return mDesc.MipLevels * mDesc.ArraySize; }
    UINT width(UINT subresource) const;
    UINT height(UINT subresource) const;
    UINT rowPitch(UINT subresource) const;
    // Rows of texels (or of blocks).
    UINT rowCount(UINT subresource) const;
    // The index is not checked and must be below the number of stored subresources. The result is
    // a live reference, so writing to it changes the texture.
    std::vector<uint8_t>& bytes(UINT subresource) { return mBytes[subresource]; }

protected:
    // IUnknown is accepted by the base before this is asked.
    bool answers(REFIID iid) override { return iid == IID_ID3D11Texture2D; }

private:
    // The outer index is the subresource, the inner one a byte offset within it.
    std::vector<std::vector<uint8_t>> mBytes;
};

// Built like the 2D texture but without array slices, so a subresource index is simply a mip
// level.
class RecordingTexture3D : public RecordingDescribed<ID3D10Texture3D, D3D11_TEXTURE3D_DESC> {
public:
    RecordingTexture3D(RecordingDevice* device, const D3D11_TEXTURE3D_DESC& desc);

    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE3D; }
    // Returns a depth pitch besides the row pitch, as the texels of a level form a stack of
    // slices.
    HRESULT Map(UINT subresource, D3D10_MAP type, UINT flags, D3D10_MAPPED_TEXTURE3D* mapped) override;
    void Unmap(UINT subresource) override;

    UINT levelCount() const { return mDesc.MipLevels; }
    UINT rowPitch(UINT level) const;
    UINT depthPitch(UINT level) const;
    // Holds all slices of the level in one vector; level is an unchecked index.
    std::vector<uint8_t>& bytes(UINT level) { return mBytes[level]; }

protected:
    bool answers(REFIID iid) override { return iid == IID_ID3D11Texture3D; }

private:
    std::vector<std::vector<uint8_t>> mBytes;
};

// The CPU access and bind flags of any resource of the stand-in.
UINT cpuAccessOf(ID3D11Resource* resource);
UINT bindFlagsOf(ID3D11Resource* resource);

// Also the Direct3D 10 buffer, which maps through the device's context.
class RecordingBuffer : public RecordingDescribed<ID3D10Buffer, D3D11_BUFFER_DESC> {
public:
    // Starts with ByteWidth bytes set to zero, so a width of 64 gives 64 zero bytes even before
    // any initial data is written.
    RecordingBuffer(RecordingDevice* device, const D3D11_BUFFER_DESC& desc)
        : RecordingDescribed(device, desc), mBytes(desc.ByteWidth, 0)
    {}
    // Direct3D 10 maps a buffer through the buffer itself; the call ends up in the context with
    // subresource 0.
    HRESULT Map(D3D10_MAP type, UINT flags, void** data) override;
    void Unmap() override;
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_BUFFER; }
    // Hands out the storage itself, not a copy. A pointer into it stays good only while the vector
    // is not resized.
    std::vector<uint8_t>& bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

class RecordingInputLayout : public RecordingChild<ID3D11InputLayout> {
public:
    // The list is taken by value and moved into place, so the layout has records of its own,
    // independent of the caller's.
    RecordingInputLayout(RecordingDevice* device, std::vector<InputElementRecord> elements)
        : RecordingChild(device), mElements(std::move(elements))
    {}
    const std::vector<InputElementRecord>& elements() const { return mElements; }

private:
    std::vector<InputElementRecord> mElements;
};

// A view keeps the resource it views (counted) and its description.
template <class Interface, class Resource, class Desc>
class RecordingView : public Counted<Interface> {
public:
    // Takes its own reference to the resource, which must not be null because the getters below
    // call through it.
    RecordingView(Resource* resource, const Desc& desc) : mResource(resource), mDesc(desc) {}
    // A view stores no device pointer and asks its resource, so both report the same device.
    void GetDevice(ID3D11Device** device) override { mResource->GetDevice(device); }
    void GetResource(ID3D11Resource** resource) override
    {
        *resource = mResource.get();
        // The caller receives a reference of its own and has to release it, as Direct3D getters
        // require.
        mResource->AddRef();
    }
    void GetDesc(Desc* desc) override { *desc = mDesc; }

protected:
    // Lets a view outlast the caller's reference to the resource: releasing the texture first
    // leaves it alive until the view goes too.
    Held<Resource> mResource;
    Desc mDesc;
};

using RecordingShaderResourceView =
    RecordingView<ID3D11ShaderResourceView, ID3D11Resource, D3D11_SHADER_RESOURCE_VIEW_DESC>;
using RecordingUnorderedAccessView =
    RecordingView<ID3D11UnorderedAccessView, ID3D11Resource, D3D11_UNORDERED_ACCESS_VIEW_DESC>;

// The name of the first entry point of SPIR-V byte code ("" when it has none).
std::string entryPointOfByteCode(const void* byteCode, SIZE_T length);

// A shader of one stage with a copy of its byte code.
template <class Interface>
class RecordingShader : public RecordingChild<Interface> {
public:
    // Copies the range from byteCode up to byteCode + length, so the caller may free its buffer
    // afterwards. The entry point is looked up once here and kept, not searched for again on each
    // use.
    RecordingShader(RecordingDevice* device, const void* byteCode, SIZE_T length)
        : RecordingChild<Interface>(device),
          mCode(static_cast<const uint8_t*>(byteCode), static_cast<const uint8_t*>(byteCode) + length),
          mEntryPoint(entryPointOfByteCode(byteCode, length))
    {}
    const std::string& entryPoint() const { return mEntryPoint; }

private:
    std::vector<uint8_t> mCode;
    std::string mEntryPoint;
};

// A query: ended queries have a result, given after the pending polls.
class RecordingQuery : public RecordingDescribed<ID3D10Query, D3D11_QUERY_DESC> {
public:
    using RecordingDescribed::RecordingDescribed;
    // A result is one 64-bit number, 8 bytes, whatever kind of query the description names.
    UINT GetDataSize() override { return sizeof(uint64_t); }
    // The query's own methods only pass it to the context, together with End and GetData below.
    void Begin() override;
    void End() override;
    HRESULT GetData(void* data, UINT size, UINT flags) override;

    // These four fields are public because the query's own methods do not touch them; the state of
    // a query is managed from outside the class. They start as a query that has neither begun nor
    // ended.
    bool begun = false;
    bool ended = false;
    uint64_t samples = 0;
    uint32_t pendingPolls = 0;
};

// The stage whose entry point the byte code holds (SPIR-V execution model), or -1.
int stageOfByteCode(const void* byteCode, SIZE_T length);

// Fixes the resource type to RecordingTexture, so the texture is reached without a cast, and a
// view cannot be built on another kind of resource.
class RecordingRenderTargetView
    : public RecordingView<ID3D11RenderTargetView, RecordingTexture, D3D11_RENDER_TARGET_VIEW_DESC> {
public:
    using RecordingView::RecordingView;
    // Borrowed from the view, which holds the reference; no count is added.
    RecordingTexture* texture() const { return mResource.get(); }
    // The subresource the view draws into.
    UINT subresource() const;
};

// Like the render target view, it accepts a RecordingTexture alone and keeps it alive.
class RecordingDepthStencilView
    : public RecordingView<ID3D11DepthStencilView, RecordingTexture, D3D11_DEPTH_STENCIL_VIEW_DESC> {
public:
    using RecordingView::RecordingView;
    RecordingTexture* texture() const { return mResource.get(); }
};

// A state object keeps its description.
using RecordingRasterizerState = RecordingDescribed<ID3D11RasterizerState, D3D11_RASTERIZER_DESC>;
using RecordingDepthStencilState = RecordingDescribed<ID3D11DepthStencilState, D3D11_DEPTH_STENCIL_DESC>;
using RecordingBlendState = RecordingDescribed<ID3D11BlendState, D3D11_BLEND_DESC>;
using RecordingSamplerState = RecordingDescribed<ID3D11SamplerState, D3D11_SAMPLER_DESC>;

// The immediate context is part of its device: it shares the device's reference count.
class RecordingContext : public ID3D11DeviceContext {
public:
    // The device is kept as a plain pointer, because the device owns this context and a counted
    // reference would form a cycle.
    explicit RecordingContext(RecordingDevice* device) : mDevice(device) {}
    ~RecordingContext() override;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    // AddRef and Release work on the device's count, so holding the context keeps the whole device
    // alive; the context has no count of its own to reach zero.
    ULONG AddRef() override;
    ULONG Release() override;
    void GetDevice(ID3D11Device** device) override;
    void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views,
                            ID3D11DepthStencilView* depthView) override;
    void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) override;
    void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) override;
    void RSSetState(ID3D11RasterizerState* state) override;
    void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) override;
    void RSSetScissorRects(UINT count, const D3D11_RECT* rects) override;
    void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) override;
    void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, FLOAT depth, UINT8 stencil) override;
    void CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT z,
                               ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box) override;
    // The meeting point for both APIs: the Map methods of Direct3D 10 buffers and textures call
    // this with themselves as the resource.
    HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
                D3D11_MAPPED_SUBRESOURCE* mapped) override;
    void Unmap(ID3D11Resource* resource, UINT subresource) override;
    void ClearState() override;
    void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override;
    void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets) override;
    void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override;
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;
    void IASetInputLayout(ID3D11InputLayout* layout) override;
    void Draw(UINT vertexCount, UINT startVertex) override;
    void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) override;
    void DrawIndexedInstanced(UINT indexCount, UINT instanceCount, UINT startIndex, INT baseVertex,
                              UINT startInstance) override;

    void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instances, UINT count) override;
    void GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const* instances, UINT count) override;
    void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instances, UINT count) override;
    void CSSetShader(ID3D11ComputeShader* shader, ID3D11ClassInstance* const* instances, UINT count) override;
    void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
    void GSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
    void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
    void CSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
    void VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
    void GSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
    void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
    void CSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
    void VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void GSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void CSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void CSSetUnorderedAccessViews(UINT startSlot, UINT count, ID3D11UnorderedAccessView* const* views,
                                   const UINT* initialCounts) override;
    void Dispatch(UINT x, UINT y, UINT z) override;
    void Begin(ID3D11Asynchronous* async) override;
    void End(ID3D11Asynchronous* async) override;
    HRESULT GetData(ID3D11Asynchronous* async, void* data, UINT size, UINT flags) override;

    // Returns the live record, so later calls on the context show up through a reference taken
    // earlier.
    ContextRecord& record() { return mRecord; }
    // Drops every binding (the device is going away).
    void unbindAll();

private:
    // Replaces a counted pointer in a slot. As in Held, the new object is counted before the old
    // one is released, so binding the same object again cannot destroy it. A null object just
    // clears the slot, and a slot must hold null or a counted object on entry.
    template <class T>
    static void rebind(T*& slot, T* object)
    {
        if (object != nullptr) {
            object->AddRef();
        }
        if (slot != nullptr) {
            slot->Release();
        }
        slot = object;
    }
    void unbindStages();
    // Sets a range of a stage's slots (at most 128), holding each object.
    template <class T>
    void setSlots(const char* call, std::vector<T*>& slots, UINT startSlot, UINT count, T* const* objects);
    // Interface follows from the pointer passed in, while stage tells which set of bindings is
    // meant, since the type alone is not used to carry it.
    template <class Interface>
    void setShader(const char* call, StageIndex stage, Interface* shader);
    // A draw of the call as the context's bindings stand now.
    void recordDraw(const char* call, UINT count, UINT instances, UINT start);

    RecordingDevice* mDevice;
    ContextRecord mRecord;
    // A plain pointer that does not count by itself, unlike Held. It starts null so that the first
    // change has nothing to release.
    ID3D11InputLayout* mInputLayout = nullptr;
};

// Owns the single context and the DXGI side of the device, and makes every resource, view, state
// object and shader used with them. The Direct3D 10 front holds one of these and forwards to it.
class RecordingDevice : public Counted<ID3D11Device> {
public:
    RecordingDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType);
    // Defined in a source file, because destroying mDxgi needs the complete DxgiDevice class,
    // which is only declared here.
    ~RecordingDevice() override;

    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                            ID3D11Texture2D** texture) override;
    HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                   ID3D11RenderTargetView** view) override;
    HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                   ID3D11DepthStencilView** view) override;
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override;
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override;
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;
    HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) override;
    // Fixed, whatever adapter or driver type the device was made with.
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return D3D_FEATURE_LEVEL_11_0; }
    // S_OK until remove is called. The Direct3D 10 front forwards here, so both APIs see the same
    // reason.
    HRESULT GetDeviceRemovedReason() override { return mRemovedReason; }
    void GetImmediateContext(ID3D11DeviceContext** context) override;
    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                         ID3D11Buffer** buffer) override;
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* byteCode,
                              SIZE_T byteCodeLength, ID3D11InputLayout** layout) override;
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override;
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view) override;
    HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                            ID3D11Texture3D** texture) override;
    HRESULT CreateUnorderedAccessView(ID3D11Resource* resource, const D3D11_UNORDERED_ACCESS_VIEW_DESC* desc,
                                      ID3D11UnorderedAccessView** view) override;
    HRESULT CreateVertexShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                               ID3D11VertexShader** shader) override;
    HRESULT CreateGeometryShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                 ID3D11GeometryShader** shader) override;
    HRESULT CreatePixelShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                              ID3D11PixelShader** shader) override;
    HRESULT CreateComputeShader(const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                ID3D11ComputeShader** shader) override;
    HRESULT CreateQuery(const D3D11_QUERY_DESC* desc, ID3D11Query** query) override;
    // Also answers IDXGIDevice.
    HRESULT QueryInterface(REFIID iid, void** object) override;

    // Simulates the loss of the device by storing a reason. After
    // remove(DXGI_ERROR_DEVICE_REMOVED), GetDeviceRemovedReason returns that code; passing S_OK
    // would clear it again.
    void remove(HRESULT reason) { mRemovedReason = reason; }
    // Lends the adapter without a new reference.
    IDXGIAdapter* adapter() const { return mAdapter.get(); }
    // The pointer is valid only while the device lives. Code that keeps it, as the Direct3D 10
    // front does, must also hold the device.
    RecordingContext* context() const { return mContext.get(); }

protected:
    // Covers the device's own id; the id of the DXGI device is handled by the QueryInterface
    // override above.
    bool answers(REFIID iid) override { return iid == IID_ID3D11Device; }

private:
    // Declared only, which suffices for the unique_ptr below and keeps its definition out of this
    // header.
    class DxgiDevice;
    // A failure when the device is removed or the next resource is to fail.
    HRESULT creationFailure() const;
    // A View of the whole first level of a texture bound with `bindFlag` (or as `desc`
    // says), in a format that supports `support`.
    template <class View, class Interface, class Desc>
    HRESULT createTextureView(ID3D11Resource* resource, const Desc* desc, UINT bindFlag,
                              decltype(Desc::ViewDimension) dimension, UINT support, Interface** view);
    // One template for all stages: the stage is given as a value, and Interface is deduced from
    // the output pointer.
    template <class Interface>
    HRESULT createShader(StageIndex stage, const void* byteCode, SIZE_T length, ID3D11ClassLinkage* linkage,
                         Interface** shader);

    // Declared before the context and the DXGI part. Members are destroyed in reverse order, so
    // the adapter is still held while those two go.
    Held<IDXGIAdapter> mAdapter;
    D3D_DRIVER_TYPE mDriverType;
    HRESULT mRemovedReason = S_OK;
    // The device is the sole owner; references taken on the context count for the device, so
    // nothing else may delete it.
    std::unique_ptr<RecordingContext> mContext;
    std::unique_ptr<DxgiDevice> mDxgi;
};

// Placed after RecordingDevice because converting the pointer to ID3D11Device and calling AddRef
// need the complete class. The caller gets a counted reference, although the object itself holds
// none.
template <class Interface>
void RecordingChild<Interface>::GetDevice(ID3D11Device** device)
{
    *device = mDevice;
    mDevice->AddRef();
}

} // namespace ZD3D11
