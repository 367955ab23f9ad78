// What is where: construction and destruction; init with the window, the adapter choice
// and device creation (Direct3D 10.1 first, then Direct3D 10); the back-buffer views;
// releasing device objects and shutting down; the creation of shaders and the long
// forms of the texture creators.
#include <algorithm>
#include <array>
#include <iterator>

#include "DX10ProgramImpl.h"
#include "DX10RendererImpl.h"
#include "DX10OcclusionQuery.h"
#include "DX10Sampler.h"
#include "DX10ShaderImpl.h"
#include "DX10StandardShader.h"
#include "DX10StateBlock.h"
#include "DX10Model.h"
#include "DX10MultiVertexArray.h"
#include "DX10VertexArray.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/DeviceWindow.h"
#include "zdrawd3d/OwnObject.h"
#include "zmessage/Message.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

// The colour formats init accepts: those drawn as R8G8B8A8_UNORM.
constexpr std::array<ZUtils::UUID, 8> kAcceptedColorFormats = {
    ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF3-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF4-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF0-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BEC-C694-11D8-808F-000102AC7283}"),
    ZUtils::UUID::literal("{0E051BF1-C694-11D8-808F-000102AC7283}"),
};
// The pixel formats of the back buffer (R8G8B8A8_UNORM) and of the default depth buffer
// (D24_UNORM_S8_UINT).
constexpr ZUtils::UUID kBackBufferFormat = ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}");
constexpr ZUtils::UUID kDepthBufferFormat = ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}");

} // namespace

DX10RendererImpl::DX10RendererImpl() = default;

DX10RendererImpl::~DX10RendererImpl()
{
    // The stage programs, inputs and models this device holds outlive it detached.
    detachObjects();
}

// --- Set-up.

ZUtils::Result DX10RendererImpl::init(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
                                      PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen)
{
    mSwapDesc = {};
    if (colorFormat != nullptr) {
        ZUtils::UUID classId;
        if (ZUtils::failed(colorFormat->getClassId(classId)) ||
            std::find(kAcceptedColorFormats.begin(), kAcceptedColorFormats.end(), classId) ==
                kAcceptedColorFormats.end()) {
            return ZUtils::kFailure;
        }
    }
    // Without a DXGI factory there is nothing to choose an adapter from; a device that
    // runs is not set up twice.
    if (!mFactory || mWindow) {
        return ZUtils::kFailure;
    }
    mColorFormat = nullptr;
    mDepthFormat = depthFormat;
    mWindow = openDeviceWindow(setup, title, width, height, fullscreen, mMonitor,
                               [this](bool matchMonitor) { chooseDeviceAdapter(matchMonitor); });
    if (!mWindow) {
        return ZUtils::kFailure;
    }
    mSwapDesc = describeSwapChain(*mWindow, fullscreen);

    const ZUtils::Result created = initDevice();
    if (ZUtils::failed(created)) {
        // The caller releases this object and may try again at another size: leave
        // nothing behind. The device never ran, so nobody hears of its objects.
        mClosed = true;
        releaseDeviceObjects();
        mDevice.reset();
        mDevice1.reset();
        mWindow->destroyWindow();
        mWindow = nullptr;
        return created;
    }
    if (mMessages && ZUtils::succeeded(mMessages->subscribe(mWindow.get(), this, 0, 0, &kDrawDeviceChannel))) {
        mSubscribed = true;
    }
    mWindow->setQuitOnDestroy(true);
    resetDeviceStates();
    clear(kClearAll);
    publishWindow(*mWindow, setup);
    return ZUtils::kSuccess;
}

ZUtils::Result DX10RendererImpl::initDevice()
{
    // The reference rasteriser is made without an adapter; an adapter goes with the
    // hardware type.
    IDXGIAdapter* adapter = mDriverType == D3D10_DRIVER_TYPE_HARDWARE ? mAdapter.get() : nullptr;
    HRESULT made = D3D10CreateDevice1(adapter, mDriverType, nullptr, 0, D3D10_FEATURE_LEVEL_10_1, D3D10_1_SDK_VERSION,
                                      mDevice1.put());
    if (SUCCEEDED(made) && mDevice1) {
        made = mDevice1->QueryInterface(IID_ID3D10Device, mDevice.putVoid());
    } else {
        mDevice1.reset();
        made = D3D10CreateDevice(adapter, mDriverType, nullptr, 0, D3D10_SDK_VERSION, mDevice.put());
    }
    if (FAILED(made)) {
        Z_REPORT_D3D(made, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    if (!mDevice) {
        return ZUtils::kFailure;
    }
    const HRESULT chain = mFactory->CreateSwapChain(mDevice.get(), &mSwapDesc, mSwapChain.put());
    if (FAILED(chain)) {
        Z_REPORT_D3D(chain, "CreateSwapChain");
        return ZUtils::kFailure;
    }
    if (!mSwapChain) {
        return ZUtils::kFailure;
    }
    mSwapChain->GetContainingOutput(mOutput.put());
    mPixelFormats.registerBuiltIn(mDevice.get());
    if (!mAdapter) {
        ComPtr<IDXGIDevice> dxgi;
        if (SUCCEEDED(mDevice->QueryInterface(IID_IDXGIDevice, dxgi.putVoid())) && dxgi) {
            dxgi->GetAdapter(mAdapter.put());
        }
    }
    if (const ZUtils::Result made = setupBackBuffer(); ZUtils::failed(made)) {
        return made;
    }
    mStates.setDefaultTargetCurrent(true, mTargets.defaultTarget()->countColourAttachments());
    return mTargets.bindDefault();
}

ZUtils::Result DX10RendererImpl::setupBackBuffer()
{
    ComPtr<ID3D10Texture2D> texture;
    const HRESULT got = mSwapChain ? mSwapChain->GetBuffer(0, IID_ID3D11Texture2D, texture.putVoid()) : E_FAIL;
    if (FAILED(got) || !texture) {
        Z_REPORT_D3D(got, "GetBuffer");
        return ZUtils::kFailure;
    }
    if (!mColorFormat) {
        mColorFormat = ZUtils::Ptr<PixelFormat>(kBackBufferFormat);
    }
    if (!mDepthFormat) {
        mDepthFormat = ZUtils::Ptr<PixelFormat>(kDepthBufferFormat);
    }
    return mTargets.setUp(this, texture.get(), mSwapDesc.BufferDesc.Width, mSwapDesc.BufferDesc.Height,
                          mSwapDesc.BufferDesc.Format, mDepthFormat.get());
}

void DX10RendererImpl::chooseDeviceAdapter(bool matchMonitor)
{
    chooseAdapter(mFactory.get(), mAdapter, mMonitor, matchMonitor, [](IDXGIAdapter*) { return true; });
}

void DX10RendererImpl::unbindDefaultTarget()
{
    if (mDevice && mTargets.defaultIsCurrent()) {
        mDevice->OMSetRenderTargets(0, nullptr, nullptr);
    }
}

void DX10RendererImpl::bindRenderTargetViews(DX10RenderTarget& target)
{
    if (!mDevice) {
        return;
    }
    ID3D10RenderTargetView* views[DX10RenderTarget::kColorSlots] = {};
    const UINT count = D3DDeviceTargets<DX10Api>::outputViews(target, views);
    for (ID3D10RenderTargetView* view : views) {
        if (view != nullptr) {
            // No stage may read what is about to be drawn into.
            ComPtr<ID3D10Resource> resource;
            view->GetResource(resource.put());
            removeFromStages(resource.get());
        }
    }
    mDevice->OMSetRenderTargets(count, views, target.depthView());
}

void DX10RendererImpl::resetDeviceStates()
{
    mStates.reset();
    resetDeviceCaches();
}

void DX10RendererImpl::resetDeviceCaches()
{
    mInput.clear();
    for (ZUtils::Ptr<DX10ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    flushStateObjects();
}

void DX10RendererImpl::releaseDeviceObjects()
{
    if (mDevice) {
        mDevice->ClearState();
    }
    mInput.clear();
    for (DX10Resource* object : std::vector<DX10Resource*>(mResources)) {
        object->releaseDeviceObjects();
    }
    for (DX10Resource* object : std::vector<DX10Resource*>(mShaderObjects)) {
        object->releaseDeviceObjects();
    }
    releaseBackBufferViews();
    mSwapChain.reset();
    mOutput.reset();
    mStates.releaseObjects();
    if (!mClosed) {
        sendMessage(kMessageDeviceObjectsReleased);
    }
}

ZUtils::Result DX10RendererImpl::setReferenceRasterizer(bool reference)
{
    const D3D10_DRIVER_TYPE wanted = reference ? D3D10_DRIVER_TYPE_REFERENCE : D3D10_DRIVER_TYPE_HARDWARE;
    if (!mDevice || wanted == mDriverType) {
        mDriverType = wanted;
        return reference ? 1 : 0;
    }
    mDriverType = wanted;
    mAdapter.reset();
    chooseDeviceAdapter(false);
    return recreateDevice();
}

ZUtils::Result DX10RendererImpl::recreateDevice()
{
    releaseDeviceObjects();
    mDevice1.reset();
    mDevice.reset();
    const ZUtils::Result result = initDevice();
    if (ZUtils::succeeded(result)) {
        resetDeviceCaches();
        clear(kClearAll);
        return result;
    }
    Z_LOG_ERROR("draw", "initDevice failed, shutting down");
    shutdown();
    return result;
}

ZUtils::Result DX10RendererImpl::shutdown()
{
    if (!mClosed) {
        sendMessage(kMessageDeviceShutDown);
    }
    mClosed = true;
    if (mSwapChain && !mSwapDesc.Windowed) {
        setRenderTarget(mTargets.defaultTarget());
        setFullscreen(false);
    }
    releaseDeviceObjects();
    detachObjects();
    // The device's own targets and buffers and its entries hold objects that hold the
    // device in turn.
    mTargets.forget();
    mOverrides.clear();
    mSamplerEntries.clear();
    mTextureEntries.clear();
    mLightList = nullptr;
    forgetShaderState();
    mDevice1.reset();
    mDevice.reset();
    if (mSubscribed && mMessages) {
        mMessages->unsubscribe(mWindow.get(), this);
        mSubscribed = false;
    }
    if (mWindow) {
        mWindow->destroyWindow();
    }
    return ZUtils::kSuccess;
}

// --- Queries and creation.

ZUtils::Result DX10RendererImpl::createShader(const ZUtils::UUID& id, void** shader)
{
    *shader = nullptr;
    if (id == DX10Program::kIID) {
        *shader = static_cast<DX10Program*>(ZUtils::make<DX10ProgramImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == ProgrammableShader::kIID) {
        *shader = static_cast<ProgrammableShader*>(ZUtils::make<DX10ShaderImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == StandardShader::kIID) {
        *shader = static_cast<StandardShader*>(ZUtils::make<DX10StandardShader>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    return ZUtils::kFailure;
}

// The long forms of the texture creators: the extra flag asks for unordered access,
// which Direct3D 10 does not have.
#define Z_DX10_SHORT_FORM(signature, out, call)                                                                        \
    ZUtils::Result DX10RendererImpl::signature                                                                         \
    {                                                                                                                  \
        if (writable != 0) {                                                                                           \
            *out = nullptr;                                                                                            \
            return ZUtils::kInvalidData;                                                                               \
        }                                                                                                              \
        return call;                                                                                                   \
    }

Z_DX10_SHORT_FORM(createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                uint32_t writable, RenderTexture** texture),
                  texture, createTexture(format, flag, width, height, levels, texture))
Z_DX10_SHORT_FORM(createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                      uint32_t levels, uint32_t writable, VolumeTexture** texture),
                  texture, createVolumeTexture(format, width, height, depth, levels, texture))
Z_DX10_SHORT_FORM(createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                    CubeRenderTexture** texture),
                  texture, createCubeTexture(format, edge, levels, texture))
Z_DX10_SHORT_FORM(createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                      uint32_t writable, RenderTexture** texture),
                  texture, createRenderTexture(format, width, height, levels, texture))
Z_DX10_SHORT_FORM(createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                          CubeRenderTexture** texture),
                  texture, createCubeRenderTexture(format, edge, levels, texture))

#undef Z_DX10_SHORT_FORM

} // namespace ZDraw

extern "C" ZDraw::DX10Renderer* getDX10Renderer()
{
    return new (ZUtils::CAllocator::theAllocator()) ZDraw::DX10RendererImpl;
}
