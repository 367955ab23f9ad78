// The Direct3D 11 draw device: owns the DXGI factory, the adapter, the device and its
// immediate context, the swap chain with its back and depth buffers, the draw window,
// the device's states and the lists of live resources.
//
// What is where: creation, set-up, device (re-)creation and shutdown in
// DX11RendererCreate.cpp; present, clear, resize, full screen and window messages in
// DX11RendererFrame.cpp; typed states, overrides and entries in DX11RendererStates.cpp
// with their translation into Direct3D descriptions in DX11DeviceStates.cpp.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "zdrawd3d/ComPtr.h"
#include "DX11Buffer.h"
#include "DX11Api.h"
#include "DX11BufferEntry.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "DX11DeviceStates.h"
#include "zdrawd3d/D3DDeviceTargets.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "DX11RenderTarget.h"
#include "DX11InputBuffer.h"
#include "DX11Resource.h"
#include "DX11ShaderStage.h"
#include "DX11TextureBase.h"
#include "zdraw/DX11Renderer.h"
#include "zdrawwindow/DrawWindow.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawstates/UserStateDeclarations.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11Light;
class DX11LightList;
class DX11Model;
class DX11ProgramImpl;
class DX11Sampler;

// The clock and the waits of present; tests give a clock of their own.
struct FrameClock {
    double (*now)();
    void (*suspendFor)(double seconds);
    void (*yieldCooperative)();
    void (*yieldProcessor)();
};
const FrameClock& systemFrameClock();

// Gives the device's Renderer interface with a reference (kFailure without a device).
ZUtils::Result giveRenderer(class DX11RendererImpl* renderer, Renderer** out);

class DX11RendererImpl
    : public TypedStates<
          DX11RendererImpl,
          UserStateDeclarations<ZUtils::Implement<DX11Renderer, ZMessage::Receiver, DX11RendererIdentity>>> {
    friend class TypedStates;

public:
    DX11RendererImpl();
    ~DX11RendererImpl() override;

    // --- Set-up and device objects.
    ZUtils::Result init(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                        PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) override;
    ZUtils::Result shutdown() override;
    ZUtils::Result getColorFormat(PixelFormat** format) override { return give(mColorFormat.get(), format); }
    ZUtils::Result getDepthFormat(PixelFormat** format) override { return give(mDepthFormat.get(), format); }
    ZUtils::Result getBackBuffer(Buffer** buffer) override;
    ZUtils::Result getDepthBuffer(Buffer** buffer) override;
    ZUtils::Result useReferenceDevice(bool reference) override;
    bool isReferenceDevice() override { return mDriverType == D3D_DRIVER_TYPE_REFERENCE; }
    ZUtils::Result registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat) override;
    ZUtils::Result setDriverOption(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getDriverOption() override { return static_cast<uint32_t>(ZUtils::kNotImplemented); }
    ZUtils::Result visitWindow(NativeWindowVisitor visitor, void* argument) override;
    ZUtils::Result visitWindowCallback(NativeWindowCallback* callback) override;

    // --- Creation of resources.
    ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) override;
    ZUtils::Result createRenderTarget(RenderTarget** target) override;
    ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) override;
    ZUtils::Result createMultiVertexArray(uint32_t value, MultiVertexArray** array) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createStateBlock(StateBlock** block) override;
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override;
    ZUtils::Result createSampler(Sampler** sampler) override;
    // Texture pairs: the short forms ask for no unordered-access view.
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 RenderTexture** texture) override
    {
        return createTexture(format, flag, width, height, levels, 0, texture);
    }
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, uint32_t writable, VolumeTexture** texture) override;
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, VolumeTexture** texture) override
    {
        return createVolumeTexture(format, width, height, depth, levels, 0, texture);
    }
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                     CubeRenderTexture** texture) override;
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                     CubeRenderTexture** texture) override
    {
        return createCubeTexture(format, edge, levels, 0, texture);
    }
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       RenderTexture** texture) override
    {
        return createRenderTexture(format, width, height, levels, 0, texture);
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                           CubeRenderTexture** texture) override;
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                           CubeRenderTexture** texture) override
    {
        return createCubeRenderTexture(format, edge, levels, 0, texture);
    }
    ZUtils::Result createLight(uint32_t kind, Light** light) override;
    ZUtils::Result createLightList(LightList** list) override;
    ZUtils::Result createOcclusionQuery(OcclusionQuery** query) override;
    ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                      uint32_t levels, uint32_t arraySize, uint32_t writable,
                                      TextureArray** texture) override;
    ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                      uint32_t levels, uint32_t arraySize, TextureArray** texture) override
    {
        return createTextureArray(format, usage, width, height, levels, arraySize, 0, texture);
    }
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t arraySize, uint32_t writable,
                                            RenderTextureArray** texture) override;
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t arraySize, RenderTextureArray** texture) override
    {
        return createRenderTextureArray(format, width, height, levels, arraySize, 0, texture);
    }
    ZUtils::Result createComputeModel(ComputeModel** model) override;

    // --- Frame, present and window events.
    ZUtils::Result present() override;
    ZUtils::Result clear(uint32_t flags) override;
    ZUtils::Result spareHookA() override { return ZUtils::kSuccess; }
    ZUtils::Result resize(uint32_t width, uint32_t height) override;
    bool isFullscreen() override { return !mSwapDesc.Windowed; }
    ZUtils::Result setFullscreen(bool fullscreen) override;
    uint32_t getPrimitiveCount() override { return mPrimitives; }
    void resetPrimitiveCount() override { mPrimitives = 0; }
    uint32_t getDrawCallCount() override { return mDrawCalls; }
    void resetDrawCallCount() override { mDrawCalls = 0; }
    uint32_t getMatrixChangeCount() override { return mStates.matrixChanges(); }
    void resetMatrixChangeCount() override { mStates.resetMatrixChanges(); }
    uint32_t getFrameCount() override { return mFrames; }
    void resetFrameCount() override { mFrames = 0; }
    uint32_t spareHookB() override { return 0; }
    void spareHookC(uint32_t) override {}
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // --- States (DX11RendererStates.cpp).
    bool isBoxVisible(const ZMath::Box3f& box) override;
    ZUtils::Result setRenderTarget(RenderTarget* target) override;
    ZUtils::Result getRenderTarget(RenderTarget** target) override { return give(mTargets.current(), target); }
    ZUtils::Result getDefaultRenderTarget(RenderTarget** target) override
    {
        return give(mTargets.defaultTarget(), target);
    }
    ZUtils::Result setFrontFace(uint32_t flag) override;
    uint32_t getFrontFace() override { return mStates.frontFace(); }
    ZUtils::Result setLightList(ZUtils::Unknown* list) override;
    ZUtils::Result getLightList(LightList** list) override;
    ZUtils::Result setSampler(uint32_t entry, uint32_t index, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, Sampler** sampler) override;
    ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) override;
    ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) override;
    ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) override;

    // --- For the driver's resources.
    ID3D11Device* device() const { return mDevice.get(); }
    ID3D11DeviceContext* context() const { return mContext.get(); }
    IDXGISwapChain* swapChain() const { return mSwapChain.get(); }
    D3DPixelFormats& pixelFormats() { return mPixelFormats; }
    DrawWindow* window() const { return mWindow.get(); }
    DX11RenderTarget* currentTarget() const { return mTargets.current(); }
    DX11DeviceStates& states() { return mStates; }
    void addResource(DX11Resource* resource) { mResources.push_back(resource); }
    void addShaderObject(DX11Resource* object) { mSamplers.push_back(object); }
    // Counts a draw call of the given number of primitives.
    void countDraw(uint32_t primitives)
    {
        ++mDrawCalls;
        mPrimitives += primitives;
    }
    void removeResource(DX11Resource* resource);
    // Input assembly: set on the context only when it differs from what is bound; a
    // buffer about to be released leaves the bindings.
    void setVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                          const UINT* offsets)
    {
        mInput.setVertexBuffers(mContext.get(), startSlot, count, buffers, strides, offsets);
    }
    void setIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset)
    {
        mInput.setIndexBuffer(mContext.get(), buffer, format, offset);
    }
    void setTopology(D3D11_PRIMITIVE_TOPOLOGY topology) { mInput.setTopology(mContext.get(), topology); }
    void forgetBuffer(ID3D11Buffer* buffer) { mInput.forgetBuffer(mContext.get(), buffer); }
    // Lets the current shader stages drop a resource from their inputs.
    void unbindFromStages(ID3D11Resource* resource);
    // Shader stages (DX11RendererPipeline.cpp): makes a stage program current (null: none
    // of that kind) and lets it bind itself.
    ZUtils::Result setStageProgram(uint32_t stage, DX11ShaderStage* program);
    // What the next draw draws: the shader's buffer holder (or null), the model (or
    // null), its vertex input (for input layouts) and the instance number.
    void setDrawProviders(DX11BufferProvider* shader, DX11Model* model, DX11InputBuffer* input, uint32_t instance);
    DX11InputBuffer* vertexInput() const { return mVertexInput.get(); }
    // The program whose stages are being bound (holder of its "_P" buffers).
    void setCurrentProgram(DX11ProgramImpl* program);
    // Buffer descriptions (DX11ShaderBuffers.cpp): shared by name and size, searched
    // from the start or after `after`; a new one is appended.
    D3DBufferDesc* findOrCreateBufferDesc(const std::string& name, uint32_t size, uint32_t kind,
                                          const D3DBufferDesc* after);
    // The contents of a buffer for its current holder, or null (no such holder now).
    DX11BufferEntry* findBufferEntry(D3DBufferDesc* desc);
    // The objects bound to sampler and texture entries, or null.
    DX11Sampler* samplerEntry(uint32_t entry, uint32_t index) const;
    // Binds a driver sampler (none allowed) or a driver texture to an entry.
    void bindSamplerEntry(uint32_t entry, uint32_t index, DX11Sampler* sampler);
    void bindTextureEntry(uint32_t entry, uint32_t index, ZUtils::Unknown* texture);
    DX11ShaderView* textureEntry(uint32_t entry, uint32_t index) const;
    size_t resourceCount() const { return mResources.size(); }
    void bindRenderTargetViews(DX11RenderTarget& target);
    void setScissorEnable(bool enable) { mStates.setScissorEnable(enable); }
    // Sets the changed Direct3D state objects on the context (before every draw).
    void applyStates() { mStates.apply(mDevice.get(), mContext.get()); }
    void setClock(const FrameClock& clock) { mClock = clock; }
    bool isClosed() const { return mClosed; }

private:
    template <class T, class Held>
    static ZUtils::Result give(Held* held, T** out)
    {
        *out = held;
        if (held == nullptr) {
            return ZUtils::kFailure;
        }
        held->addRef();
        return ZUtils::kSuccess;
    }
    // DX11RendererCreate.cpp
    // The adapter of the device: one that makes a device of the feature level.
    bool chooseDeviceAdapter(bool matchMonitor);
    ZUtils::Result initDevice();
    ZUtils::Result createBackBufferObjects();
    void releaseDeviceObjects();
    void unbindDefaultTarget();
    ZUtils::Result recreateDevice();
    void sendMessage(uint32_t kind);

    // DX11RendererFrame.cpp
    void onMonitorChanged();

    // DX11RendererStates.cpp
    template <class T>
    ZUtils::Result setTyped(uint32_t id, uint32_t index, const T& value);
    template <class T>
    ZUtils::Result getTyped(uint32_t id, uint32_t index, T& value);

    // DX11RendererLights.cpp: the current light list of the driver, or null.
    DX11LightList* currentLights() const;
    // Forgets what the input assembly has bound (a new device binds nothing yet).
    void clearInputCache() { mInput.clear(); }
    // The bind flag of a render texture of the format (render target or depth-stencil),
    // or 0 when it can be neither.
    uint32_t renderBindFlags(DXGI_FORMAT format);
    void reapplyStates();

    ComPtr<IDXGIFactory> mFactory;
    ComPtr<IDXGIAdapter> mAdapter;
    ComPtr<ID3D11Device> mDevice;
    ComPtr<ID3D11DeviceContext> mContext;
    ComPtr<IDXGISwapChain> mSwapChain;
    ComPtr<IDXGIOutput> mOutput;
    DXGI_SWAP_CHAIN_DESC mSwapDesc{};
    D3D_DRIVER_TYPE mDriverType = D3D_DRIVER_TYPE_UNKNOWN;
    ZUtils::Ptr<DrawWindow> mWindow;
    HMONITOR mMonitor = nullptr;

    FrameClock mClock;
    double mLastPresent = 0.0;
    float mFrameInterval = 1.0f / 60.0f;
    bool mClosed = false;
    bool mResizing = false;

    ZUtils::Ptr<PixelFormat> mColorFormat;
    ZUtils::Ptr<PixelFormat> mDepthFormat;
    D3DDeviceTargets<DX11Api> mTargets;

    uint32_t mPrimitives = 0;
    uint32_t mDrawCalls = 0;
    uint32_t mFrames = 0;

    std::vector<DX11Resource*> mResources;
    std::vector<DX11Resource*> mSamplers;
    D3DPixelFormats mPixelFormats;

    DX11DeviceStates mStates;
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mSamplerEntries;
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mTextureEntries;
    ZUtils::Ptr<ZUtils::Unknown> mLightList;

    D3DInputAssembly<DX11Api> mInput;
    ZUtils::Ptr<DX11ShaderStage> mStagePrograms[kStageCount];
    ZUtils::Ptr<DX11InputBuffer> mVertexInput;
    D3DDeviceLayouts mLayouts;
    DX11BufferProvider mDeviceBuffers;
    DX11BufferProvider* mShaderBuffers = nullptr;
    ZUtils::Ptr<ZUtils::Unknown> mCurrentModel;
    DX11Model* mModel = nullptr; // mCurrentModel
    uint32_t mInstance = 0;
    ZUtils::Ptr<ZUtils::Unknown> mCurrentProgram;
    DX11ProgramImpl* mProgram = nullptr; // mCurrentProgram

    ZUtils::Ptr<ZMessage::MessageManager> mMessages;
    bool mSubscribed = false;
    void* mMmTask = nullptr;
};

} // namespace ZDraw

// The driver's exported entry, which the class id of the device is bound to: a new device
// with one reference, or null when it cannot be allocated.
extern "C" __attribute__((visibility("default"))) ZDraw::DX11Renderer* getDX11Renderer();
