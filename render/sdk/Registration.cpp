// The render layer's classes, installed while the library is loaded (library
// "zrender", priority 0).
#include "CurrentRenderTargetImpl.h"
#include "RenderContextImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZRender {

namespace {

constexpr const char* kLibrary = "zrender";

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<RenderContextImpl>> sRenderContext(
    CRenderContext::kCLSID, "ZRender::CRenderContext", "RenderContext", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CurrentRenderTargetImpl>> sCurrentTarget(
    CCurrentRenderTarget::kCLSID, "ZRender::CCurrentRenderTarget", "CurrentRenderTarget", kLibrary);

} // namespace

} // namespace ZRender
