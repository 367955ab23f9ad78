// The classes of the configuration console, the regression harness and the
// identifier generator, installed when the library is loaded and removed when it is
// unloaded (library "zshelltools").
#include "ApplicationModeConfig.h"
#include "ApplicationModeRegression.h"
#include "ApplicationModeUUIDGen.h"
#include "ConfigCommandExport.h"
#include "ConfigCommandLog.h"
#include "ConfigCommandRuntime.h"
#include "ConfigScriptLoader.h"
#include "HelpQuitCommands.h"
#include "zshelltools/ShellTools.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZShell {

namespace {

// The library name passed with every registration below.
constexpr const char* kLibrary = "zshelltools";

// For classes of which each creation gives a new object.
template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// For classes of which every creation gives the same object.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// ConfigScriptLoader::apply creates the mode by this class identifier, so scripts named on the
// command line depend on this row. With two scripts apply runs twice and sets the same mode object
// both times. The last argument, 50, is a place in the factory manager's order; the other rows
// leave it at its default.
const Singleton<ApplicationModeConfig> sModeConfig(kApplicationModeConfigClass, "ZShell::ApplicationModeConfig",
                                                   "ApplicationModeConfig", kLibrary, 50);
// Must not become a singleton: a loader holds one media object and queues itself by address. With
// "one.zcs two.zcs" a shared loader would be queued twice and hold only the media object set last.
const Plain<ConfigScriptLoader> sScriptLoader(kConfigScriptLoaderClass, "ZShell::ConfigScriptLoader",
                                              "A config mode script", kLibrary);
const Singleton<ConfigCommandExport> sExport(kConfigCommandExportClass, "ZShell::ConfigCommandExport",
                                             "ConfigCommandExport", kLibrary);
const Singleton<ConfigCommandHelp> sHelp(kConfigCommandHelpClass, "ZShell::ConfigCommandHelp", "ConfigCommandHelp",
                                         kLibrary);
const Singleton<ConfigCommandLog> sLog(kConfigCommandLogClass, "ZShell::ConfigCommandLog", "ConfigCommandLog",
                                       kLibrary);
const Singleton<ConfigCommandQuit> sQuit(kConfigCommandQuitClass, "ZShell::ConfigCommandQuit", "ConfigCommandQuit",
                                         kLibrary);
// The object keeps its two option pointers as members, so all users of this class share them.
const Singleton<ConfigCommandRuntime> sRuntime(kConfigCommandRuntimeClass, "ZShell::ConfigCommandRuntime",
                                               "ConfigCommandRuntime", kLibrary);
const Singleton<ApplicationModeRegression> sModeRegression(kApplicationModeRegressionClass,
                                                           "ZShell::ApplicationModeRegression",
                                                           "ApplicationModeRegression", kLibrary);
const Singleton<ApplicationModeUUIDGen> sModeUUIDGen(kApplicationModeUUIDGenClass, "ZShell::ApplicationModeUUIDGen",
                                                     "ApplicationModeUUIDGen", kLibrary);

} // namespace

} // namespace ZShell
