// The render layer's classes, installed while the library is loaded (library
// "zrender", priority 0).
#include "CurrentRenderTargetImpl.h"
#include "FixedFunctionClassImpl.h"
#include "NullShaderClassImpl.h"
#include "PhaseCollectorPool.h"
#include "RenderContextImpl.h"
#include "ShaderStateValueImpl.h"
#include "lights/LightImpl.h"
#include "lights/LightMatrixImpl.h"
#include "lights/RenderHelperImpl.h"
#include "StateBlockImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZRender {

namespace {

constexpr const char* kLibrary = "zrender";

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<RenderContextImpl>> sRenderContext(
    CRenderContext::kCLSID, "ZRender::CRenderContext", "RenderContext", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CurrentRenderTargetImpl>> sCurrentTarget(
    CCurrentRenderTarget::kCLSID, "ZRender::CCurrentRenderTarget", "CurrentRenderTarget", kLibrary);
const ZUtils::FactoryRegistration<PhaseCollectorPool> sPhaseCollector(
    CPhaseCollector::kCLSID, "ZRender::CPhaseCollectorFactory", "Phase Collector", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<NullShaderClassImpl>> sNullShaderClass(
    CNullShaderClass::kCLSID, "ZRender::CNullShaderClass", "Null shader class", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<FixedFunctionClassImpl>> sFixedFunctionClass(
    FixedFunctionClassImpl::kCLSID, "ZRender::CFixedFunctionClass", "Shader class for legacy fixed function", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<BoolStateValueImpl>> sBoolStateValue(
    CBoolStateValue::kCLSID, "BoolStateValue", "", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<IntStateValueImpl>> sIntStateValue(
    CIntStateValue::kCLSID, "IntStateValue", "", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<FloatStateValueImpl>> sFloatStateValue(
    CFloatStateValue::kCLSID, "FloatStateValue", "", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<RenderHelperImpl>> sRenderHelper(
    CRenderHelper::kCLSID, "ZRender::CRenderHelper", "RenderHelper", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LightMatrixImpl>> sLightMatrix(
    CLightMatrixProvider::kCLSID, "ZRender::CLightMatrixProvider", "LightMatrixProvider", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleLightMatrixImpl>> sSimpleLightMatrix(
    CSimpleLightMatrixProvider::kCLSID, "ZRender::CSimpleLightMatrixProvider", "SimpleLightMatrixProvider",
    kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PointLightImpl>> sPointLight(
    CPointLight::kCLSID, "ZRender::CPointLight", "Render Point Light", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SpotLightImpl>> sSpotLight(
    CSpotLight::kCLSID, "ZRender::CSpotLight", "Render Spot Light", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<StateBlockImpl>> sStateBlock(
    CStateBlock::kCLSID, "ZRender::CStateBlock", "Rendering state", kLibrary);

} // namespace

} // namespace ZRender
