// The render layer's classes for console draw devices (library "zrender", priority 0).
#include "WiiRTTextureImpl.h"
#include "WiiSMapTGenMatrixImpl.h"
#include "WiiShaderProgramImpl.h"
#include "WiiTevStageImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZRender {

namespace {

// Shared by all the registrations below, so they name the same library.
constexpr const char* kRegisteringLibrary = "zrender";

// Each registration is a namespace-scope object whose constructor does the work during static
// initialisation, tying a class id to a factory for the implementation class. Nothing refers to
// these objects by name, so a static library build must make sure this object file is linked in,
// or the constructors never run.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<WiiShaderProgramImpl>> sWiiProgram(
    CWiiShaderProgram::kCLSID, "ZRender::CWiiShaderProgram", "Wii Shader program", kRegisteringLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<WiiTevStageImpl>> sWiiTevStage(
    CWiiShaderTevStage::kCLSID, "ZRender::CWiiShaderTevStage", "Wii Shader program Tev stage", kRegisteringLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<WiiIndTevStageImpl>> sWiiIndTevStage(
    CWiiShaderIndirectTevStage::kCLSID, "ZRender::CWiiShaderIndirectTevStage", "Wii Shader program Indirect Tev stage",
    kRegisteringLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<WiiSMapTGenMatrixImpl>> sWiiShadowmapTexGen(
    CWiiShadowmapTexGenMatrixProvider::kCLSID, "ZRender::CWiiShadowmapTexGenMatrixProvider",
    "WiiShadowmapTexGenMatrixProvider", kRegisteringLibrary);
// A further class needs its own object like these, with its own class id.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<WiiRTTextureImpl>> sWiiRenderTexture(
    CWiiRenderTexture::kCLSID, "ZRender::CWiiRenderTexture", "Wii render texture", kRegisteringLibrary);

} // namespace

} // namespace ZRender
