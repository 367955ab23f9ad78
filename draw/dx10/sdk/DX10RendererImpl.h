// The Direct3D 10 draw device: owns the DXGI factory, the adapter, the Direct3D 10.1
// device (or a plain Direct3D 10 one where 10.1 is missing), the swap chain with its
// back buffer, the depth buffer and the default render target over them, the draw
// window, the device's states and the lists of live objects it made.
//
// What is where: creation, set-up, the back buffer, render targets and shutdown in
// DX10RendererCreate.cpp; present, clear, resize, full screen and window messages in
// DX10RendererFrame.cpp; typed states, overrides and entries in DX10RendererStates.cpp,
// with the state objects made from them in DX10DeviceStates.cpp; the texture creators
// and the pixel-format registry in DX10RendererTextures.cpp; the shader stages, the
// shaders' buffer layouts and the holders of their contents in DX10RendererShaders.cpp.
#pragma once

#include <map>
#include <vector>

#include "DX10Api.h"
#include "DX10BufferEntry.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "DX10DeviceStates.h"
#include "DX10RenderTarget.h"
#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/DX10Renderer.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DDeviceTargets.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawstates/UserStateDeclarations.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10InputBuffer;
class DX10LightList;
class DX10Model;
class DX10ProgramImpl;
class DX10Sampler;
class DX10TextureBase;

// The clock and the waits of present; tests give a clock of their own.
struct DX10FrameClock {
    double (*now)();
    void (*suspendFor)(double seconds);
    void (*yieldCooperative)();
    void (*yieldProcessor)();
};

class DX10RendererImpl
    : public TypedStates<
          DX10RendererImpl,
          UserStateDeclarations<ZUtils::Implement<DX10Renderer, ZMessage::Receiver, DX10RendererIdentity>>> {
    friend class TypedStates;

public:
    DX10RendererImpl();
    ~DX10RendererImpl() override;

    // --- Set-up and device objects (DX10RendererCreate.cpp).
    ZUtils::Result init(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                        PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) override;
    ZUtils::Result shutdown() override;
    ZUtils::Result getColorFormat(PixelFormat** format) override { return give(mColorFormat.get(), format); }
    ZUtils::Result getDepthFormat(PixelFormat** format) override { return give(mDepthFormat.get(), format); }
    ZUtils::Result getBackBuffer(Buffer** buffer) override;
    ZUtils::Result getDepthBuffer(Buffer** buffer) override;
    ZUtils::Result setReferenceRasterizer(bool reference) override;
    bool isReferenceRasterizer() override { return mDriverType == D3D10_DRIVER_TYPE_REFERENCE; }
    // Adds the pair by the registry's rules; a format that cannot tell its class id is
    // left out.
    void registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat) override;
    ZUtils::Result setDriverOption(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getDriverOption() override { return static_cast<uint32_t>(ZUtils::kNotImplemented); }
    ZUtils::Result visitWindow(NativeWindowVisitor visitor, void* argument) override;
    ZUtils::Result visitWindowCallback(NativeWindowCallback* callback) override;
    bool isDirect3D101() override { return static_cast<bool>(mDevice1); }

    // --- Creation of objects (DX10RendererCreate.cpp, the textures in
    // DX10RendererTextures.cpp, the lights in DX10RendererStates.cpp).
    ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) override;
    ZUtils::Result createRenderTarget(RenderTarget** target) override;
    ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) override;
    ZUtils::Result createMultiVertexArray(uint32_t usage, MultiVertexArray** array) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createStateBlock(StateBlock** block) override;
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override;
    ZUtils::Result createSampler(Sampler** sampler) override;
    // Texture creators: a set extra flag (unordered access) is refused with
    // kInvalidData.
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 RenderTexture** texture) override;
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, uint32_t writable, VolumeTexture** texture) override;
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, VolumeTexture** texture) override;
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                     CubeRenderTexture** texture) override;
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                     CubeRenderTexture** texture) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       RenderTexture** texture) override;
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                           CubeRenderTexture** texture) override;
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                           CubeRenderTexture** texture) override;
    ZUtils::Result createLight(uint32_t kind, Light** light) override;
    ZUtils::Result createLightList(LightList** list) override;
    ZUtils::Result createOcclusionQuery(OcclusionQuery** query) override;
    ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                      uint32_t levels, uint32_t arraySize, TextureArray** texture) override;
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t arraySize, RenderTextureArray** texture) override;

    // --- Frame, present and window events (DX10RendererFrame.cpp).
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

    // --- States (DX10RendererStates.cpp).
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

    // --- For the driver's objects.
    ID3D10Device* device() const { return mDevice.get(); }
    IDXGISwapChain* swapChain() const { return mSwapChain.get(); }
    DX10DeviceStates& states() { return mStates; }
    D3DPixelFormats& pixelFormats() { return mPixelFormats; }
    // The resource list and the shader list (samplers and programs); an object adds
    // itself when made and removes itself (from whichever list holds it) when destroyed.
    void addResource(DX10Resource* resource) { mResources.push_back(resource); }
    void addShaderObject(DX10Resource* object) { mShaderObjects.push_back(object); }
    void removeResource(DX10Resource* object);
    size_t resourceCount() const { return mResources.size(); }
    size_t shaderObjectCount() const { return mShaderObjects.size(); }
    // The states' defaults, then every state object set anew.
    void resetDeviceStates();
    // Input assembly: set on the device only when it differs from what is bound; a
    // buffer about to be released leaves the bindings.
    void setVertexBuffer(uint32_t slot, ID3D10Buffer* buffer, uint32_t stride, uint32_t offset)
    {
        mInput.setVertexBuffers(mDevice.get(), slot, 1, &buffer, &stride, &offset);
    }
    void setIndexBuffer(ID3D10Buffer* buffer, DXGI_FORMAT format, UINT offset)
    {
        mInput.setIndexBuffer(mDevice.get(), buffer, format, offset);
    }
    void setTopology(D3D10_PRIMITIVE_TOPOLOGY topology) { mInput.setTopology(mDevice.get(), topology); }
    void forgetBuffer(ID3D10Buffer* buffer) { mInput.forgetBuffer(mDevice.get(), buffer); }
    // The target the device draws into (null once it is shut down).
    DX10RenderTarget* currentTarget() const { return mTargets.current(); }
    // Sets the target's views as the device's output: as many colour views as reach
    // the last one that is set (the empty ones between as none), and the depth view.
    void bindRenderTargetViews(DX10RenderTarget& target);
    void setScissorEnable(bool enable) { mStates.setScissorEnable(enable); }
    // Sets the changed state objects on the device (before every draw).
    void flushStateObjects() { mStates.apply(mDevice.get()); }
    // Counts a draw call of the given number of primitives.
    void countDraw(uint32_t primitives)
    {
        ++mDrawCalls;
        mPrimitives += primitives;
    }
    void setClock(const DX10FrameClock& clock) { mClock = clock; }

    // --- Shader stages and their buffers (DX10RendererShaders.cpp).
    // What the next draw reads its buffers and vertex layout from: the drawing shader
    // (holder of the "_S" buffers), the model (or null), its vertex source and the
    // instance word.
    void setDrawProviders(DX10BufferProvider* shader, DX10Model* model, DX10InputBuffer* input, uint32_t instance);
    // The program whose "_P" buffers are read (kept while current).
    void setCurrentProgram(DX10ProgramImpl* program);
    // Makes the program current for its stage (null: none; a geometry shader is then
    // unbound); a vertex program is current even when binding it failed.
    ZUtils::Result setStageProgram(uint32_t stage, DX10ShaderStage* program);
    // Drops every view of the resource from the current stages.
    void removeFromStages(ID3D10Resource* resource);
    D3DBufferDesc* findOrCreateBufferDesc(const std::string& name, uint32_t size, uint32_t kind,
                                          const D3DBufferDesc* after);
    // The contents of the layout for its holder now, or null without one.
    DX10BufferEntry* findBufferEntry(D3DBufferDesc* desc);
    DX10Sampler* samplerEntry(uint32_t entry, uint32_t index) const;
    // Binds a sampler of this device (none allowed) or a texture of this device (none
    // allowed) to an entry, for the shaders' draws.
    void bindSamplerEntry(uint32_t entry, uint32_t index, DX10Sampler* sampler);
    void bindTextureEntry(uint32_t entry, uint32_t index, ZUtils::Unknown* texture);
    DX10TextureBase* textureEntry(uint32_t entry, uint32_t index) const;
    DX10InputBuffer* vertexInput() const;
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
    // DX10RendererCreate.cpp
    ZUtils::Result initDevice();
    // The back buffer over the swap chain's texture, the depth buffer of its size and
    // the default target over both (bound again when it is current).
    ZUtils::Result setupBackBuffer();
    // Takes the default target's views off the device and releases them, before the
    // swap chain's buffers change.
    void releaseBackBufferViews();
    void releaseDeviceObjects();
    void sendMessage(uint32_t kind);
    // Drops the device and makes it again; a failure shuts the device down.
    ZUtils::Result recreateDevice();

    // DX10RendererFrame.cpp: a window moved onto another monitor gets a new swap chain,
    // or a new device when another adapter shows that monitor.
    void onWindowMoved();
    // Forgets the bound input assembly, then sets every state object anew.
    void resetDeviceCaches();

    // DX10RendererStates.cpp
    template <class T>
    ZUtils::Result setTyped(uint32_t id, uint32_t index, const T& value);
    template <class T>
    ZUtils::Result getTyped(uint32_t id, uint32_t index, T& value);
    // The current light list of the driver (the light states read it), or null.
    DX10LightList* currentLights() const;

    // DX10RendererShaders.cpp: forgets the stages, the draw context and the layouts.
    void forgetShaderState();
    // DX10RendererTextures.cpp: render bind flags of a render texture's format
    // (render target, else depth target; 0 when it is neither).
    uint32_t renderBindFlags(DXGI_FORMAT format);

    ComPtr<IDXGIFactory> mFactory;
    ComPtr<IDXGIAdapter> mAdapter;
    ComPtr<ID3D10Device> mDevice;
    ComPtr<ID3D10Device1> mDevice1;
    ComPtr<IDXGISwapChain> mSwapChain;
    ComPtr<IDXGIOutput> mOutput;
    DXGI_SWAP_CHAIN_DESC mSwapDesc{};
    D3D10_DRIVER_TYPE mDriverType = D3D10_DRIVER_TYPE_HARDWARE;
    ZUtils::Ptr<DrawWindow> mWindow;
    HMONITOR mMonitor = nullptr;

    DX10FrameClock mClock;
    double mLastPresent = 0.0;
    float mFrameInterval = 1.0f / 60.0f;
    bool mClosed = false;
    bool mResizing = false;

    ZUtils::Ptr<PixelFormat> mColorFormat;
    ZUtils::Ptr<PixelFormat> mDepthFormat;
    D3DDeviceTargets<DX10Api> mTargets;

    uint32_t mPrimitives = 0;
    uint32_t mDrawCalls = 0;
    uint32_t mFrames = 0;

    std::vector<DX10Resource*> mResources;
    std::vector<DX10Resource*> mShaderObjects;

    DX10DeviceStates mStates;
    D3DPixelFormats mPixelFormats;
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mSamplerEntries;
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mTextureEntries;
    ZUtils::Ptr<ZUtils::Unknown> mLightList;
    ZUtils::Ptr<DX10ShaderStage> mStagePrograms[kDX10StageCount];
    D3DDeviceLayouts mLayouts;
    DX10BufferProvider mDeviceBuffers;
    DX10BufferProvider* mShaderBuffers = nullptr;
    ZUtils::Ptr<ZUtils::Unknown> mVertexInput; // a DX10InputBuffer
    ZUtils::Ptr<ZUtils::Unknown> mCurrentModel;
    DX10Model* mModel = nullptr; // mCurrentModel
    uint32_t mInstance = 0;
    ZUtils::Ptr<ZUtils::Unknown> mCurrentProgram;
    DX10ProgramImpl* mProgram = nullptr; // mCurrentProgram

    D3DInputAssembly<DX10Api> mInput;

    ZUtils::Ptr<ZMessage::MessageManager> mMessages;
    bool mSubscribed = false;
    void* mMmTask = nullptr;
};

} // namespace ZDraw

// The driver's exported entry, which the class id of the device is bound to: a new device
// with one reference, or null when it cannot be allocated.
extern "C" __attribute__((visibility("default"))) ZDraw::DX10Renderer* getDX10Renderer();
