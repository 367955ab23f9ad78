// The render layer's classes, installed while the library is loaded (library
// "zrender", priority 0).
#include "CgShaderProgramImpl.h"
#include "ComplexShaderImpl.h"
#include "CurrentRenderTargetImpl.h"
#include "FixedFunctionClassImpl.h"
#include "GLSLShaderProgramImpl.h"
#include "HLSLShaderProgramImpl.h"
#include "HLSLStageProgramImpl.h"
#include "MipMapTextureImpl.h"
#include "NullShaderClassImpl.h"
#include "PhaseCollectorImpl.h"
#include "PhaseCollectorPool.h"
#include "ProfileRenderableImpl.h"
#include "ProfileShaderClassImpl.h"
#include "RawShaderImpl.h"
#include "RenderBufferImpl.h"
#include "RenderContextImpl.h"
#include "RenderTargetImpl.h"
#include "RenderTextureImpl.h"
#include "ShaderFilterImpl.h"
#include "ShaderProfileImpl.h"
#include "ShaderStateValueImpl.h"
#include "SimpleRenderTextureImpl.h"
#include "SimpleShaderImpl.h"
#include "StateBlockImpl.h"
#include "TextureManagerImpl.h"
#include "UIShaderImpl.h"
#include "VirtualRenderableImpl.h"
#include "lights/LightImpl.h"
#include "lights/LightMatrixImpl.h"
#include "lights/RenderHelperImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZRender {

namespace {

// Shared by all the registrations below. Being constexpr, it has its value before any of their
// constructors run.
constexpr const char* kLibrary = "zrender";

// Nothing refers to these objects by name; they exist for what their constructors do while the
// library loads. They are constructed from top to bottom, but their order against static objects
// in other source files is unspecified, so such an object cannot count on these classes from its
// own constructor. If this code is linked from a static library, something must pull in its object
// file, or the linker leaves out all the registrations.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<RenderContextImpl>> sRenderContext(
    CRenderContext::kCLSID, "ZRender::CRenderContext", "RenderContext", kLibrary);
// Like the render context, this class is registered with a factory that does not support
// aggregation, so it cannot be made as the inner part of another object.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CurrentRenderTargetImpl>> sCurrentTarget(
    CCurrentRenderTarget::kCLSID, "ZRender::CCurrentRenderTarget", "CurrentRenderTarget", kLibrary);
// The pool is itself the factory here, with no factory template around the implementation class.
// PhaseCollectorImpl::clone makes its copy directly with make, so clones do not come through this
// registration.
const ZUtils::FactoryRegistration<PhaseCollectorPool> sPhaseCollector(CPhaseCollector::kCLSID,
                                                                      "ZRender::CPhaseCollectorFactory",
                                                                      "Phase Collector", kLibrary);
// An aggregatable factory can make the object as part of an outer one, so its implementation class
// needs a constructor that takes the outer object, as HLSL4ShaderProgramImpl has.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<NullShaderClassImpl>> sNullShaderClass(
    CNullShaderClass::kCLSID, "ZRender::CNullShaderClass", "Null shader class", kLibrary);
// The class id comes from the implementation class itself, where the other registrations take it
// from a separate class such as CNullShaderClass.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<FixedFunctionClassImpl>> sFixedFunctionClass(
    FixedFunctionClassImpl::kCLSID, "ZRender::CFixedFunctionClass", "Shader class for legacy fixed function", kLibrary);

// The three state values are registered under bare names, without the "ZRender::" that starts
// every other name here, and with an empty description. Adding the prefix would change the
// registered name while the class id stayed the same.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<BoolStateValueImpl>> sBoolStateValue(
    CBoolStateValue::kCLSID, "BoolStateValue", "", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<IntStateValueImpl>> sIntStateValue(
    CIntStateValue::kCLSID, "IntStateValue", "", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<FloatStateValueImpl>> sFloatStateValue(
    CFloatStateValue::kCLSID, "FloatStateValue", "", kLibrary);

// A singleton factory hands out one shared object, so what one user changes in the helper, the
// others see. The texture manager and the default render target are registered the same way.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<RenderHelperImpl>> sRenderHelper(
    CRenderHelper::kCLSID, "ZRender::CRenderHelper", "RenderHelper", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LightMatrixImpl>> sLightMatrix(
    CLightMatrixProvider::kCLSID, "ZRender::CLightMatrixProvider", "LightMatrixProvider", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleLightMatrixImpl>> sSimpleLightMatrix(
    CSimpleLightMatrixProvider::kCLSID, "ZRender::CSimpleLightMatrixProvider", "SimpleLightMatrixProvider", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PointLightImpl>> sPointLight(CPointLight::kCLSID,
                                                                                               "ZRender::CPointLight",
                                                                                               "Render Point Light",
                                                                                               kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SpotLightImpl>> sSpotLight(CSpotLight::kCLSID,
                                                                                             "ZRender::CSpotLight",
                                                                                             "Render Spot Light",
                                                                                             kLibrary);

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<StateBlockImpl>> sStateBlock(CStateBlock::kCLSID,
                                                                                               "ZRender::CStateBlock",
                                                                                               "Rendering state",
                                                                                               kLibrary);

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ShaderProfileImpl>> sShaderProfile(
    CShaderProfile::kCLSID, "ZRender::CShaderProfile", "Shader profile", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ProfileShaderClassImpl>> sProfileShaderClass(
    CProfileShaderClass::kCLSID, "ZRender::CProfileShaderClass", "Shader profile reference", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ShaderFilterImpl>> sShaderFilter(
    CShaderFilter::kCLSID, "ZRender::CShaderFilter", "Shader filter", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ProfileRenderableImpl>> sProfileRenderable(
    CProfileRenderable::kCLSID, "ZRender::CProfileRenderable", "Shader profile renderable", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RawShaderImpl>> sRawShader(CRawShader::kCLSID,
                                                                                             "ZRender::CRawShader",
                                                                                             "Raw Shader", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleShaderImpl>> sSimpleShader(
    CSimpleShader::kCLSID, "ZRender::CSimpleShader", "Simple Shader", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GLSLShaderProgramImpl>> sGLSLProgram(
    CGLSLShaderProgram::kCLSID, "ZRender::CGLSLShaderProgram", "GLSL Shader program", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CgShaderProgramImpl>> sCgProgram(
    CCgShaderProgram::kCLSID, "ZRender::CCgShaderProgram", "Cg Shader program", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<UIShaderImpl>> sUIShader(CUIShader::kCLSID,
                                                                                           "ZRender::CUIShader",
                                                                                           "UI Shader", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ComplexShaderImpl>> sComplexShader(
    CComplexShader::kCLSID, "ZRender::CComplexShader", "Complex Shader", kLibrary);
// Registered whatever draw device is in use. The program needs a ZDraw::DX11Program only when it
// is prepared, so it can be made and edited without one. Its getPersistentInfo stores this same
// class id, and a stored program is made again from it, so changing the id would cut off programs
// already stored.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<HLSL5ShaderProgramImpl>> sHLSL5Program(
    CHLSL5ShaderProgram::kCLSID, "ZRender::CHLSL5ShaderProgram", "DX11 HLSL Shader program", kLibrary);
// As with HLSL 5, the id registered here has to stay the one getPersistentInfo writes. Objects
// stored in the older version 1 layout are read by this class too, so that layout needs no
// registration of its own.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<HLSL4ShaderProgramImpl>> sHLSL4Program(
    CHLSL4ShaderProgram::kCLSID, "ZRender::CHLSL4ShaderProgram", "DX10 HLSL Shader program", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<HLSLShaderProgramImpl>> sHLSLProgram(
    CHLSLShaderProgram::kCLSID, "ZRender::CHLSLShaderProgram", "HLSL Shader program", kLibrary);

// The implementation class and the registered class differ in name: asking for CRenderManager
// yields a TextureManagerImpl.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<TextureManagerImpl>> sTextureManager(
    CRenderManager::kCLSID, "ZRender::CRenderManager", "RenderManager", kLibrary);
// CVirtualRenderable's default constructor passes this id to its Ptr base, so the id has to be
// registered for that constructor to yield an object.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<VirtualRenderableImpl>> sVirtualRenderable(
    CVirtualRenderable::kCLSID, "ZRender::CVirtualRenderable", "Virtual Renderable", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderTargetImpl>> sRenderTarget(
    CRenderTarget::kCLSID, "ZRender::CRenderTarget", "RenderTarget", kLibrary);
// Shared, unlike the plain render target above, whose factory makes a separate object for each
// request.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<DefaultRenderTargetImpl>> sDefaultRenderTarget(
    CDefaultRenderTarget::kCLSID, "ZRender::CDefaultRenderTarget", "DefaultRenderTarget", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderBufferImpl>> sRenderBuffer(
    CRenderBuffer::kCLSID, "ZRender::CRenderBuffer", "RenderBuffer", kLibrary);
// The registered name is that of the implementation class, not CRenderTextureBuffer as the pattern
// of the other names would suggest; the cube texture buffer below does the same. Level buffers are
// created by class id only when the texture lies in a database. For other textures makeLevelBuffer
// constructs the implementation directly, and no factory takes part.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderTextureBufferImpl>> sRenderTextureBuffer(
    CRenderTextureBuffer::kCLSID, "ZRender::RenderTextureBufferImpl", "RenderTextureBuffer", kLibrary);
// Although called default, the color and depth buffers use the aggregatable factory and not the
// singleton one of the default render target, so two requests give two objects.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ColorBufferImpl>> sDefaultColorBuffer(
    CDefaultColorBuffer::kCLSID, "ZRender::CDefaultColorBuffer", "DefaultColorBuffer", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DepthBufferImpl>> sDefaultDepthBuffer(
    CDefaultDepthBuffer::kCLSID, "ZRender::CDefaultDepthBuffer", "DefaultDepthBuffer", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MipMapTextureImpl>> sMipMapTexture(
    CMipMapTexture::kCLSID, "ZRender::CMipMapTexture", "MipMapTexture", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CubeTextureImpl>> sCubeTexture(
    CCubeTexture::kCLSID, "ZRender::CCubeTexture", "CubeTexture", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderTextureImpl>> sRenderTexture(
    CRenderTexture::kCLSID, "ZRender::CRenderTexture", "RenderTexture", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderCubeTextureImpl>> sRenderCubeTexture(
    CRenderCubeTexture::kCLSID, "ZRender::CRenderCubeTexture", "RenderCubeTexture", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderCubeTextureBufferImpl>> sRenderCubeBuffer(
    CRenderCubeTextureBuffer::kCLSID, "ZRender::RenderCubeTextureBufferImpl", "RenderCubeTextureBuffer", kLibrary);
// A class added to this list needs the header of its implementation included above, a class id no
// other registration uses, and the factory that suits it: singleton for one shared object,
// aggregatable if it may be part of an outer object. On unloading, these objects are destroyed in
// reverse order, this one first.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleRenderTextureImpl>> sSimpleRenderTexture(
    CSimpleRenderTexture::kCLSID, "ZRender::CSimpleRenderTexture", "SimpleRenderTexture", kLibrary);

} // namespace

} // namespace ZRender
