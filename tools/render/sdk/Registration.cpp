// The classes of the shader profile compiler, installed when the library is loaded
// and removed when it is unloaded (library "zrendertools").
#include "PS3StateBlockCommand.h"
#include "ProfileCommands.h"
#include "ProfileCompilerImpl.h"
#include "ProfileLoader.h"
#include "WiiProgramEntries.h"
#include "WiiTevCommands.h"
#include "WiiTextureCommands.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZRender {

namespace {

// Registers the compiler, its compile and platform commands, and the profile loader and provider
// under their class ids. The work is done by constructors: each constant below is a
// namespace-scope object that is built when the library loads and destroyed when it unloads, and
// no function here has to be called. Within this file they are built from top to bottom and
// destroyed in reverse. A class left out of this list is not registered by this file.
constexpr const char* kLibrary = "zrendertools";

// The one factory policy shared by all entries: T is wrapped in the non-aggregatable factory, then
// in the registration object that carries it. The alias leaves only the class to vary from line to
// line, so the id and the name strings passed beside it must be kept matching by hand.
template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Plain<ProfileCompilerImpl> sCompiler(kProfileCompilerClass, "ZRender::CProfileCompiler", "ProfileCompiler",
                                           kLibrary);
const Plain<ProfileCompileCommand> sProfileCompile(kProfileCompileCommandClass, "ZRender::ProfileCompileCommand",
                                                   "ProfileCompileCommand", kLibrary);
const Plain<CompileShaderCommand> sCompileShader(kCompileShaderCommandClass, "ZRender::CompileShaderCommand",
                                                 "CompileShaderCommand", kLibrary);
const Plain<PS3StateBlockCommand> sPS3StateBlock(kPS3StateBlockCommandClass, "ZRender::PS3StateBlockCommand", "",
                                                 kLibrary);
const Plain<WiiTevCommand> sWiiTev(kWiiTevCommandClass, "ZRender::WiiTevCommand", "", kLibrary);
const Plain<WiiIndirectTevCommand> sWiiIndirectTev(kWiiIndirectTevCommandClass, "ZRender::WiiIndirectTevCommand", "",
                                                   kLibrary);
const Plain<WiiTevStagesCommand> sWiiTevStages(kWiiTevStagesCommandClass, "ZRender::WiiTevStagesCommand", "", kLibrary);
const Plain<WiiTevProgramStatesCommand> sWiiProgramStates(kWiiTevProgramStatesCommandClass,
                                                          "ZRender::WiiTevProgramStatesCommand", "", kLibrary);
const Plain<WiiTextureCommand> sWiiTexture(kWiiTextureCommandClass, "ZRender::WiiTextureCommand", "", kLibrary);
const Plain<WiiRenderTextureCommand> sWiiRenderTexture(kWiiRenderTextureCommandClass,
                                                       "ZRender::WiiRenderTextureCommand", "", kLibrary);
const Plain<ZScene::ProfileLoader> sLoader(ZScene::kProfileLoaderClass, "ZScene::ProfileLoader", "A ShaderProfile",
                                           kLibrary);
// The only entry that passes a fifth argument; the others leave that choice to the registration
// class.
const Plain<ZScene::ProfileProvider> sProvider(ZScene::kProfileProviderClass, "ZScene::ProfileProvider", "", kLibrary,
                                               20);

} // namespace

} // namespace ZRender
