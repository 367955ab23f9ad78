// The classes of the database console, installed when the library is loaded and
// removed when it is unloaded (library "zstoretools").
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zstoretools/StoreTools.h"
#include "ApplicationModeEdit.h"
#include "EditContextImpl.h"
#include "EditScriptLoader.h"
#include "HelpQuitCommands.h"

namespace ZStore {

namespace {

constexpr const char* kLibrary = "zstoretools";

template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<EditContextImpl> sEditContext(CEditContext::kCLSID, "ZStore::CEditContext", "EditContext", kLibrary);
const Singleton<ApplicationModeEdit> sModeEdit(kApplicationModeEditClass, "ZStore::ApplicationModeEdit",
                                               "ApplicationModeEdit", kLibrary, 50);
const Plain<EditScriptLoader> sScriptLoader(kEditScriptLoaderClass, "ZStore::EditScriptLoader", "An edit mode script",
                                            kLibrary, 50);
const Plain<HelpCommand> sHelp(kHelpCommandClass, "ZStore::HelpCommand", "HelpCommand", kLibrary);
const Plain<QuitCommand> sQuit(kQuitCommandClass, "ZStore::QuitCommand", "QuitCommand", kLibrary);

} // namespace

} // namespace ZStore
