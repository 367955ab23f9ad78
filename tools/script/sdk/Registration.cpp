// The classes of the script tools, installed when the library is loaded and removed
// when it is unloaded (library "zscripttools").
#include "ApplicationModeScript.h"
#include "DebugApplicationMode.h"
#include "ScriptCommand.h"
#include "ScriptFileHandler.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScripting {

namespace {

constexpr const char* kLibrary = "zscripttools";

// The alias chooses the factory kind for a class. DebugApplicationMode keeps its console,
// breakpoints and cached source lines in members, so code that is handed the same instance shares
// them.
template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// These constants are constructed from top to bottom during static initialization and destroyed in
// reverse order. kLibrary is a constant expression, so it is ready before the first of them uses
// it. The names are plain strings, so renaming a class does not change them.
const Singleton<ApplicationModeScript> sMode(kApplicationModeScriptClass, "ZScripting::ApplicationModeScript",
                                             "ApplicationModeScript", kLibrary);
const Singleton<DebugApplicationMode> sDebugMode(kDebugApplicationModeClass, "ZScripting::DebugApplicationMode",
                                                 "DebugApplicationMode", kLibrary);
const NonAggregatable<ScriptCommand> sCommand(kScriptCommandClass, "ZScripting::ScriptCommand", "ScriptCommand",
                                              kLibrary);
const Singleton<ZSRegistrar> sRegistrar(kScriptRegistrarClass, "ZScripting::ZSRegistrar", "ZSRegistrar", kLibrary, 20);
const NonAggregatable<ZSHandler> sHandler(kScriptHandlerClass, "ZScripting::ZSHandler", "ZSHandler", kLibrary, 20);

} // namespace

} // namespace ZScripting
