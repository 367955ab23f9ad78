// What a Direct3D draw device keeps whatever its version, and the calls that only read
// or change what it keeps: the DXGI objects and the window, the frame clock and the
// counters, the formats and targets, the lists of live objects, the states with their
// typed sets and gets, the sampler and texture entries and the light list, and the
// creation of the objects that need nothing of the device's own calls. The device
// derives from it (Device) over its implementation base (Base); DeviceApi names the
// driver's classes as the other shared templates do.
//
// The device gives what talks to its API: device() (its Direct3D device, or null),
// createDevice() (makes it, reporting a failure), releaseDevice() (drops it),
// clearState() (takes everything off the device before its objects go),
// reapplyStates() (forgets what is bound and sets every state object anew),
// unbindDefaultTarget() (takes the default target's views off the output while it is
// current), removeFromStages(resource), selectAdapter(bool matchMonitor),
// defaultFormats() (sets the colour and depth formats left unset), afterPresent(HRESULT)
// (what a present answers) and Api::setRenderTargets. Where the versions differ on purpose, DeviceApi says
// so: kActivationAnswersFullScreen (an activation message is answered 1 in full screen,
// else 0) and kResizeBuffersAfterFullScreen (the full-screen switch resizes the swap
// chain's buffers to the window).
//
// The member functions are defined in D3DRendererCoreImpl.h, which one file of each
// driver includes to instantiate the core once.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "zd3d11/D3D11.h"
#include "zdraw/Renderer.h"
#include "zdrawd3d/CBufferProvider.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DBufferLayout.h"
#include "zdrawd3d/D3DDeviceTargets.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawd3d/TextureCreation.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// The clock and the waits of present; tests give a clock of their own.
struct D3DFrameClock {
    double (*now)();
    void (*suspendFor)(double seconds);
    void (*yieldCooperative)();
    void (*yieldProcessor)();
};

// The engine's clock and waits.
const D3DFrameClock& systemFrameClock();

template <class DeviceApi, class Device, class Base>
class D3DRendererCore : public TypedStates<Device, Base> {
    friend class TypedStates<Device, Base>;

public:
    using Api = DeviceApi;
    using Resource = typename Api::Resource;
    using Target = D3DRenderTarget<Api>;

    D3DRendererCore();
    ~D3DRendererCore() override;

    // --- Set-up and shutdown.
    // A colour format must be one drawn as R8G8B8A8_UNORM; a device that runs is not set
    // up twice. A device that cannot be made leaves nothing behind.
    ZUtils::Result init(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                        PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) override;
    ZUtils::Result shutdown() override;

    // --- Formats, buffers, targets, the window.
    ZUtils::Result getColorFormat(PixelFormat** format) override { return give(mColorFormat.get(), format); }
    ZUtils::Result getDepthFormat(PixelFormat** format) override { return give(mDepthFormat.get(), format); }
    ZUtils::Result getBackBuffer(Buffer** buffer) override { return mTargets.giveBackBuffer(buffer); }
    ZUtils::Result getDepthBuffer(Buffer** buffer) override { return mTargets.giveDepthBuffer(buffer); }
    ZUtils::Result setDriverOption(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getDriverOption() override { return static_cast<uint32_t>(ZUtils::kNotImplemented); }
    ZUtils::Result visitWindow(NativeWindowVisitor visitor, void* argument) override
    {
        return visitor(mWindow ? mWindow->window() : nullptr, argument);
    }
    ZUtils::Result visitWindowCallback(NativeWindowCallback* callback) override
    {
        return callback->visit(mWindow ? mWindow->window() : nullptr);
    }
    ZUtils::Result getRenderTarget(RenderTarget** target) override { return give(mTargets.current(), target); }
    ZUtils::Result getDefaultRenderTarget(RenderTarget** target) override
    {
        return give(mTargets.defaultTarget(), target);
    }
    ZUtils::Result setRenderTarget(RenderTarget* target) override;

    // --- Creation of objects that need nothing of the device's own calls.
    ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) override
    {
        return D3DDeviceTargets<Api>::createBuffer(&self(), format, width, height, buffer);
    }
    ZUtils::Result createRenderTarget(RenderTarget** target) override
    {
        return D3DDeviceTargets<Api>::createTarget(&self(), target);
    }
    ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) override;
    ZUtils::Result createMultiVertexArray(uint32_t usage, MultiVertexArray** array) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createStateBlock(StateBlock** block) override;
    ZUtils::Result createSampler(Sampler** sampler) override;
    ZUtils::Result createOcclusionQuery(OcclusionQuery** query) override;
    ZUtils::Result createLight(uint32_t kind, Light** light) override;
    ZUtils::Result createLightList(LightList** list) override;

    // --- Frame, present and window events.
    // Present paced to the frame interval while vertical sync is on; an occluded window
    // is waited for with test presents while the window and the other tasks run.
    ZUtils::Result present() override;
    ZUtils::Result clear(uint32_t flags) override;
    // Resizing and the full-screen switch are refused unless the default target is
    // current; the buffers keep the swap chain's size when it cannot change.
    ZUtils::Result resize(uint32_t width, uint32_t height) override;
    ZUtils::Result setFullscreen(bool fullscreen) override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // --- Frame counters and simple states.
    ZUtils::Result spareHookA() override { return ZUtils::kSuccess; }
    bool isFullscreen() override { return !mSwapDesc.Windowed; }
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
    bool isBoxVisible(const ZMath::Box3f& box) override;
    ZUtils::Result setFrontFace(uint32_t flag) override
    {
        mStates.setFrontFace(flag);
        return ZUtils::kSuccess;
    }
    uint32_t getFrontFace() override { return mStates.frontFace(); }

    // --- Light list, sampler and texture entries.
    ZUtils::Result setLightList(ZUtils::Unknown* list) override
    {
        mLightList = list;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getLightList(LightList** list) override;
    // A sampler or texture of another device is refused (it would build its states or
    // views on that device's Direct3D device); a sampler's texture goes to the same entry.
    ZUtils::Result setSampler(uint32_t entry, uint32_t index, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, Sampler** sampler) override
    {
        return giveEntry(mSamplerEntries, entry, index, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
    }
    ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) override;
    ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) override
    {
        return giveEntry(mTextureEntries, entry, index, "Texture", TextureBase::kIID,
                         reinterpret_cast<void**>(texture));
    }
    ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) override
    {
        return collectEntryKeys(mTextureEntries, entries);
    }

    // --- For the driver's objects.
    typename Api::DeviceStates& states() { return mStates; }
    D3DPixelFormats& pixelFormats() { return mPixelFormats; }
    IDXGISwapChain* swapChain() const { return mSwapChain.get(); }
    DrawWindow* window() const { return mWindow.get(); }
    // The target the device draws into (null once it is shut down).
    Target* currentTarget() const { return mTargets.current(); }
    // The resource list and the shader list (samplers and programs); an object adds
    // itself when made and removes itself (from whichever list holds it) when destroyed.
    void addResource(Resource* resource) { mResources.push_back(resource); }
    void addShaderObject(Resource* object) { mShaderObjects.push_back(object); }
    void removeResource(Resource* object);
    size_t resourceCount() const { return mResources.size(); }
    size_t shaderObjectCount() const { return mShaderObjects.size(); }
    // Counts a draw call of the given number of primitives.
    void countDraw(uint32_t primitives)
    {
        ++mDrawCalls;
        mPrimitives += primitives;
    }
    void setScissorEnable(bool enable) { mStates.setScissorEnable(enable); }
    void setClock(const D3DFrameClock& clock) { mClock = clock; }
    bool isClosed() const { return mClosed; }
    // The states' defaults, then every state object set anew.
    void resetDeviceStates()
    {
        mStates.reset();
        self().reapplyStates();
    }
    // Sets the target's views as the device's output: as many colour views as reach
    // the last one that is set (the empty ones between as none), and the depth view; no
    // stage keeps reading what is drawn into.
    void bindRenderTargetViews(Target& target);
    // Input assembly: set on the device only when it differs from what is bound; a
    // buffer about to be released leaves the bindings.
    void setVertexBuffers(UINT startSlot, UINT count, typename Api::DeviceBuffer* const* buffers, const UINT* strides,
                          const UINT* offsets)
    {
        mInput.setVertexBuffers(Api::issuer(&self()), startSlot, count, buffers, strides, offsets);
    }
    void setIndexBuffer(typename Api::DeviceBuffer* buffer, DXGI_FORMAT format, UINT offset)
    {
        mInput.setIndexBuffer(Api::issuer(&self()), buffer, format, offset);
    }
    void setTopology(D3D11_PRIMITIVE_TOPOLOGY topology) { mInput.setTopology(Api::issuer(&self()), topology); }
    void forgetBuffer(typename Api::DeviceBuffer* buffer) { mInput.forgetBuffer(Api::issuer(&self()), buffer); }
    // The objects bound to sampler and texture entries, or null.
    typename Api::Sampler* samplerEntry(uint32_t entry, uint32_t index) const;
    typename Api::TextureBase* textureEntry(uint32_t entry, uint32_t index) const;
    // --- Shader stages and their buffers.
    // What the next draw reads its buffers and vertex layout from: the drawing shader
    // (holder of the "_S" buffers), the model (or null), its vertex source and the
    // instance word.
    void setDrawProviders(typename Api::BufferProvider* shader, typename Api::Model* model,
                          typename Api::InputBuffer* input, uint32_t instance);
    typename Api::InputBuffer* vertexInput() const
    {
        return static_cast<typename Api::InputBuffer*>(mVertexInput.get());
    }
    // The program whose "_P" buffers are read (kept while current).
    void setCurrentProgram(typename Api::Program* program);
    // Drops every view of the resource from the current stages.
    void removeFromStages(typename Api::DeviceResource* resource);
    // Buffer layouts: shared by name and size, searched from the start or after
    // `after`; a new one is appended.
    D3DBufferDesc* findBufferDesc(const std::string& name, uint32_t size, uint32_t kind, const D3DBufferDesc* after)
    {
        return mLayouts.findOrCreate(name, size, kind, after);
    }
    // The contents of the layout for its holder now, or null without one.
    CBufferEntry<Api>* findBufferEntry(D3DBufferDesc* desc);

    // Binds a sampler of this device (none allowed) or a texture of this device (none
    // allowed) to an entry, for the shaders' draws.
    void bindSamplerEntry(uint32_t entry, uint32_t index, typename Api::Sampler* sampler)
    {
        mSamplerEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(static_cast<Sampler*>(sampler));
    }
    void bindTextureEntry(uint32_t entry, uint32_t index, ZUtils::Unknown* texture)
    {
        mTextureEntries[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
    }

protected:
    template <class T, class Held>
    static ZUtils::Result give(Held* held, T** out)
    {
        ZUtils::handOut(held, out);
        return held != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    Device& self() { return static_cast<Device&>(*this); }

    // The typed sets and gets after the type checks: the light states from the current
    // list, the device's own states, then the user states.
    template <class T>
    ZUtils::Result setTyped(uint32_t id, uint32_t index, const T& value);
    template <class T>
    ZUtils::Result getTyped(uint32_t id, uint32_t index, T& value);
    // The current light list of the driver (the light states read it), or null.
    typename Api::LightList* currentLights() const;
    // The device, its swap chain with the back buffer, depth buffer and default target
    // (made current), the built-in pixel formats and the adapter when none was chosen.
    ZUtils::Result initDevice();
    // The back buffer over the swap chain's texture, the depth buffer of its size and
    // the default target over both (bound again when it is current).
    ZUtils::Result setupBackBuffer();
    // Releases what the device's objects hold of it, the swap chain and the state
    // objects; while it runs, the device's listeners hear of it.
    void releaseDeviceObjects();
    // Drops the device and makes it again; a failure shuts the device down.
    ZUtils::Result recreateDevice();
    // Takes the default target's views off the output and releases the device's own
    // buffers' views, before the swap chain's buffers change.
    void releaseBackBufferViews()
    {
        self().unbindDefaultTarget();
        mTargets.releaseOwn();
    }
    // Takes the size of the window's client area into the swap chain's description.
    void takeClientSize();
    // Makes the swap chain's buffers again at the description's size (bufferCount 0
    // keeps their number); after a failure, which is reported, the description takes
    // the size the swap chain kept.
    void resizeBuffers(UINT bufferCount);
    // A window moved onto another monitor gets a new swap chain, or a new device when
    // another adapter shows that monitor.
    void onWindowMoved();
    // The bind flag of a render texture of the format (render target, else depth
    // target), or 0 when it can be neither.
    uint32_t renderBindFlags(DXGI_FORMAT format)
    {
        if (D3DPixelFormats::renderTargetViewFormat(self().device(), format) != DXGI_FORMAT_UNKNOWN) {
            return kTextureRenderTarget;
        }
        return D3DPixelFormats::depthViewFormat(self().device(), format) != DXGI_FORMAT_UNKNOWN ? kTextureDepthStencil
                                                                                                : 0;
    }
    // A texture of the driver's class Made in the format's 2D DXGI format (kFailure when
    // it has none), made as Made(device, format, extent..., dxgi, flags, extraBind,
    // result): a render texture takes the render bind flags of its format (refused when
    // there are none), any other the given flags.
    template <class Made, class Out, class... Extent>
    ZUtils::Result makeTexture(Out** out, PixelFormat* format, bool render, uint32_t flags, uint32_t extraBind,
                               Extent... extent)
    {
        *out = nullptr;
        const DXGI_FORMAT dxgi = mPixelFormats.findTextureFormat(format);
        if (render) {
            flags = dxgi != DXGI_FORMAT_UNKNOWN ? renderBindFlags(dxgi) : 0u;
        }
        if (dxgi == DXGI_FORMAT_UNKNOWN || (render && flags == 0)) {
            return ZUtils::kFailure;
        }
        ZUtils::Result result = ZUtils::kFailure;
        auto made = ZUtils::make<Made>(&self(), format, extent..., dxgi, flags, extraBind, result);
        return madeTexture(made, result, out);
    }
    // A volume texture of the driver's class Made in the format's volume DXGI format.
    template <class Made>
    ZUtils::Result makeVolumeTexture(VolumeTexture** out, PixelFormat* format, uint32_t width, uint32_t height,
                                     uint32_t depth, uint32_t levels, uint32_t extraBind)
    {
        *out = nullptr;
        const DXGI_FORMAT dxgi = mPixelFormats.findVolumeFormat(format);
        if (dxgi == DXGI_FORMAT_UNKNOWN) {
            return ZUtils::kFailure;
        }
        ZUtils::Result result = ZUtils::kFailure;
        auto made = ZUtils::make<Made>(&self(), format, width, height, depth, levels, dxgi, extraBind, result);
        return madeTexture(made, result, out);
    }
    // Forgets the stages, the draw context and the buffer layouts.
    void forgetShaderState();
    // Sends a message of the kind on the draw device channel.
    void sendMessage(uint32_t kind);
    // The objects that outlive the device keep no pointer to it; both lists are emptied.
    void detachObjects();

    ComPtr<IDXGIFactory> mFactory;
    ComPtr<IDXGIAdapter> mAdapter;
    ComPtr<IDXGISwapChain> mSwapChain;
    ComPtr<IDXGIOutput> mOutput;
    DXGI_SWAP_CHAIN_DESC mSwapDesc{};
    ZUtils::Ptr<DrawWindow> mWindow;
    HMONITOR mMonitor = nullptr;

    D3DFrameClock mClock;
    double mLastPresent = 0.0;
    float mFrameInterval = 1.0f / 60.0f;
    bool mClosed = false;
    bool mResizing = false;

    ZUtils::Ptr<PixelFormat> mColorFormat;
    ZUtils::Ptr<PixelFormat> mDepthFormat;
    D3DDeviceTargets<Api> mTargets;

    uint32_t mPrimitives = 0;
    uint32_t mDrawCalls = 0;
    uint32_t mFrames = 0;

    std::vector<Resource*> mResources;
    std::vector<Resource*> mShaderObjects;

    typename Api::DeviceStates mStates;
    D3DPixelFormats mPixelFormats;
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mSamplerEntries;
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mTextureEntries;
    ZUtils::Ptr<ZUtils::Unknown> mLightList;
    D3DInputAssembly<Api> mInput;

    ZUtils::Ptr<typename Api::ShaderStage> mStagePrograms[Api::kStageCount];
    D3DDeviceLayouts mLayouts;
    typename Api::BufferProvider mDeviceBuffers;
    typename Api::BufferProvider* mShaderBuffers = nullptr;
    ZUtils::Ptr<ZUtils::Unknown> mVertexInput; // an Api::InputBuffer
    ZUtils::Ptr<ZUtils::Unknown> mCurrentModel;
    typename Api::Model* mModel = nullptr; // mCurrentModel
    uint32_t mInstance = 0;
    ZUtils::Ptr<ZUtils::Unknown> mCurrentProgram;
    typename Api::Program* mProgram = nullptr; // mCurrentProgram

    ZUtils::Ptr<ZMessage::MessageManager> mMessages;
    bool mSubscribed = false;
    void* mMmTask = nullptr;
};

} // namespace ZDraw
