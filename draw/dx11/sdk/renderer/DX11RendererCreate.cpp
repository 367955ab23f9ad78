// What is where: construction and destruction; init with the window, the adapter choice
// and device creation; the back-buffer objects; releasing device objects, re-creating
// the device (also after a lost present) and shutting down; the creation of shaders.
#include <array>

#include "DX11Errors.h"
#include "DX11ProgramImpl.h"
#include "DX11RendererImpl.h"
#include "DX11ShaderImpl.h"
#include "DX11StandardShader.h"
#include "zdrawd3d/DeviceWindow.h"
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

constexpr D3D_FEATURE_LEVEL kFeatureLevel = D3D_FEATURE_LEVEL_11_0;

} // namespace

ZUtils::Result giveRenderer(DX11RendererImpl* renderer, Renderer** out)
{
    *out = renderer;
    if (renderer == nullptr) {
        return ZUtils::kFailure;
    }
    renderer->addRef();
    return ZUtils::kSuccess;
}

DX11RendererImpl::DX11RendererImpl() = default;

DX11RendererImpl::~DX11RendererImpl()
{
    // The stage programs, inputs and models this device holds outlive it detached.
    detachObjects();
}

// --- Set-up.

ZUtils::Result DX11RendererImpl::init(WindowSetup* setup, const char* title, uint32_t width, uint32_t height,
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
    // Without a DXGI factory there is nothing to choose an adapter from.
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
        mContext.reset();
        mWindow->destroyWindow();
        mWindow = nullptr;
        return created;
    }
    if (mMessages && ZUtils::succeeded(mMessages->subscribe(mWindow.get(), this, 0, 0, &kDrawDeviceChannel))) {
        mSubscribed = true;
    }
    mWindow->setQuitOnDestroy(true);
    mStates.reset();
    reapplyStates();
    clear(kClearAll);
    publishWindow(*mWindow, setup);
    return ZUtils::kSuccess;
}

// Adapters qualify when they make a device of the feature level.
bool DX11RendererImpl::chooseDeviceAdapter(bool matchMonitor)
{
    return chooseAdapter(mFactory.get(), mAdapter, mMonitor, matchMonitor, [](IDXGIAdapter* candidate) {
        D3D_FEATURE_LEVEL obtained{};
        const HRESULT probe = D3D11CreateDevice(candidate, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, &kFeatureLevel, 1,
                                                D3D11_SDK_VERSION, nullptr, &obtained, nullptr);
        return SUCCEEDED(probe) && obtained == kFeatureLevel;
    });
}

ZUtils::Result DX11RendererImpl::initDevice()
{
    const D3D_DRIVER_TYPE type = mAdapter ? D3D_DRIVER_TYPE_UNKNOWN : mDriverType;
    if (!mAdapter && type != D3D_DRIVER_TYPE_REFERENCE) {
        Z_REPORT_DX11(DXGI_ERROR_NOT_FOUND, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    D3D_FEATURE_LEVEL obtained{};
    const HRESULT made = D3D11CreateDevice(mAdapter.get(), type, nullptr, 0, &kFeatureLevel, 1, D3D11_SDK_VERSION,
                                           mDevice.put(), &obtained, mContext.put());
    if (FAILED(made)) {
        Z_REPORT_DX11(made, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    if (!mDevice || !mContext) {
        return ZUtils::kFailure;
    }
    if (!mAdapter) {
        ComPtr<IDXGIDevice> dxgi;
        if (SUCCEEDED(mDevice->QueryInterface(IID_IDXGIDevice, dxgi.putVoid())) && dxgi) {
            dxgi->GetAdapter(mAdapter.put());
        }
    }
    const HRESULT chain = mFactory->CreateSwapChain(mDevice.get(), &mSwapDesc, mSwapChain.put());
    if (FAILED(chain)) {
        Z_REPORT_DX11(chain, "CreateSwapChain");
        return ZUtils::kFailure;
    }
    if (!mSwapChain) {
        return ZUtils::kFailure;
    }
    mSwapChain->GetContainingOutput(mOutput.put());
    mPixelFormats.registerBuiltIn(mDevice.get());
    const ZUtils::Result objects = setupBackBuffer();
    if (ZUtils::failed(objects)) {
        return objects;
    }
    mStates.setDefaultTargetCurrent(true, mTargets.defaultTarget()->countColourAttachments());
    return mTargets.bindDefault();
}

ZUtils::Result DX11RendererImpl::setupBackBuffer()
{
    ComPtr<ID3D11Texture2D> texture;
    const HRESULT got = mSwapChain ? mSwapChain->GetBuffer(0, IID_ID3D11Texture2D, texture.putVoid()) : E_FAIL;
    if (FAILED(got) || !texture) {
        Z_REPORT_DX11(got, "GetBuffer");
        return ZUtils::kFailure;
    }
    if (!mColorFormat) {
        mColorFormat = mPixelFormats.canonical(mSwapDesc.BufferDesc.Format);
    }
    if (!mDepthFormat) {
        mDepthFormat = mPixelFormats.canonical(DXGI_FORMAT_D24_UNORM_S8_UINT);
    }
    return mTargets.setUp(this, texture.get(), mSwapDesc.BufferDesc.Width, mSwapDesc.BufferDesc.Height,
                          mSwapDesc.BufferDesc.Format, mDepthFormat.get());
}

void DX11RendererImpl::unbindDefaultTarget()
{
    if (mContext && mTargets.defaultIsCurrent()) {
        ID3D11RenderTargetView* none = nullptr;
        mContext->OMSetRenderTargets(1, &none, nullptr);
    }
}

void DX11RendererImpl::bindRenderTargetViews(DX11RenderTarget& target)
{
    if (!mContext) {
        return;
    }
    ID3D11RenderTargetView* views[DX11RenderTarget::kColorSlots] = {};
    const UINT count = D3DDeviceTargets<DX11Api>::outputViews(target, views);
    for (ID3D11RenderTargetView* view : views) {
        if (view != nullptr) {
            // No stage may read what is about to be drawn into.
            ComPtr<ID3D11Resource> resource;
            view->GetResource(resource.put());
            unbindFromStages(resource.get());
        }
    }
    mContext->OMSetRenderTargets(count, views, target.depthView());
}

void DX11RendererImpl::releaseDeviceObjects()
{
    if (mContext) {
        mContext->ClearState();
    }
    for (DX11Resource* resource : std::vector<DX11Resource*>(mResources)) {
        resource->releaseDeviceObjects();
    }
    for (DX11Resource* sampler : std::vector<DX11Resource*>(mShaderObjects)) {
        sampler->releaseDeviceObjects();
    }
    mSwapChain.reset();
    mOutput.reset();
    releaseBackBufferViews();
    mStates.releaseObjects();
    if (!mClosed) {
        sendMessage(kMessageDeviceObjectsReleased);
    }
}

ZUtils::Result DX11RendererImpl::recreateDevice()
{
    releaseDeviceObjects();
    mContext.reset();
    mDevice.reset();
    ZUtils::Result result = initDevice();
    if (ZUtils::succeeded(result)) {
        reapplyStates();
        clear(kClearAll);
        return result;
    }
    Z_LOG_ERROR("draw", "initDevice failed, shutting down");
    shutdown();
    return result;
}

ZUtils::Result DX11RendererImpl::afterPresent(HRESULT presented)
{
    if (presented != DXGI_ERROR_DEVICE_REMOVED && presented != DXGI_ERROR_DEVICE_RESET) {
        return ZUtils::kSuccess;
    }
    Z_REPORT_DX11(mDevice ? mDevice->GetDeviceRemovedReason() : presented, "Present");
    return recreateDevice();
}

ZUtils::Result DX11RendererImpl::useReferenceDevice(bool reference)
{
    const D3D_DRIVER_TYPE wanted = reference ? D3D_DRIVER_TYPE_REFERENCE : D3D_DRIVER_TYPE_UNKNOWN;
    if (!mDevice) {
        mDriverType = wanted;
        return ZUtils::kSuccess;
    }
    if (wanted == mDriverType) {
        return ZUtils::kSuccess;
    }
    releaseDeviceObjects();
    mContext.reset();
    mDevice.reset();
    mAdapter.reset();
    mDriverType = wanted;
    if (!reference) {
        chooseDeviceAdapter(false);
    }
    ZUtils::Result result = initDevice();
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("draw", "initDevice failed, shutting down");
        shutdown();
        return result;
    }
    reapplyStates();
    clear(kClearAll);
    return result;
}

ZUtils::Result DX11RendererImpl::shutdown()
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
    // The device's own resources and entries hold the device in turn.
    mTargets.forget();
    mOverrides.clear();
    mSamplerEntries.clear();
    mTextureEntries.clear();
    mLightList = nullptr;
    for (ZUtils::Ptr<DX11ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    setDrawProviders(nullptr, nullptr, nullptr, 0);
    setCurrentProgram(nullptr);
    mDeviceBuffers = DX11BufferProvider();
    mLayouts.clear();
    mContext.reset();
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

ZUtils::Result DX11RendererImpl::registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat)
{
    ZUtils::UUID classId;
    if (format == nullptr || ZUtils::failed(format->getClassId(classId))) {
        return ZUtils::kSuccess;
    }
    mPixelFormats.registerFormat(mDevice.get(), classId, static_cast<DXGI_FORMAT>(dxgiFormat));
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RendererImpl::createShader(const ZUtils::UUID& id, void** shader)
{
    *shader = nullptr;
    static constexpr ZUtils::UUID kProgrammableShader = ZUtils::UUID::literal("{CCBC3A01-F37C-11D9-839E-00A0C9302C7B}");
    static constexpr ZUtils::UUID kDX11Program = ZUtils::UUID::literal("{C3AE487D-EE68-11DF-A76F-90FBA6984601}");
    if (id == kDX11Program) {
        *shader = static_cast<DX11Program*>(ZUtils::make<DX11ProgramImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == kProgrammableShader) {
        *shader = static_cast<ProgrammableShader*>(ZUtils::make<DX11ShaderImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == StandardShader::kIID) {
        *shader = static_cast<StandardShader*>(ZUtils::make<DX11StandardShader>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    return ZUtils::kFailure;
}

} // namespace ZDraw

extern "C" ZDraw::DX11Renderer* getDX11Renderer()
{
    auto* made = new (ZUtils::CAllocator::theAllocator()) ZDraw::DX11RendererImpl;
    return made;
}
