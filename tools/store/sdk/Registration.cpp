// The classes of the database console, installed when the library is loaded and
// removed when it is unloaded (library "zstoretools").
#include "ApplicationModeEdit.h"
#include "ClipCommands.h"
#include "CopyDBCommands.h"
#include "DatabaseCommands.h"
#include "DumpCommands.h"
#include "EditContextImpl.h"
#include "EditScriptLoader.h"
#include "EnvironmentCommands.h"
#include "HelpQuitCommands.h"
#include "ListCommands.h"
#include "ObjectCommands.h"
#include "zstoretools/StoreTools.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZStore {

namespace {

// One constant serves all the registrations below, so that they agree on the library they belong
// to.
constexpr const char* kLibrary = "zstoretools";

// The registration is given only the type, so a class listed through this alias must be
// constructible without arguments, as the commands are.
template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// Used for the edit context and the edit mode, which are registered with the singleton factory;
// the script loader and the commands use the plain one.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// These objects are never referred to by name: constructing them is what registers the classes.
// They are built from top to bottom while the library loads and destroyed in reverse order. The
// implementation is registered under the id and name of CEditContext, so that is what a caller
// asks for, not EditContextImpl.
const Singleton<EditContextImpl> sEditContext(CEditContext::kCLSID, "ZStore::CEditContext", "EditContext", kLibrary);
const Singleton<ApplicationModeEdit> sModeEdit(kApplicationModeEditClass, "ZStore::ApplicationModeEdit",
                                               "ApplicationModeEdit", kLibrary, 50);
// Like the edit mode above, this passes a fifth argument; the registrations of the commands leave
// it at its default.
const Plain<EditScriptLoader> sScriptLoader(kEditScriptLoaderClass, "ZStore::EditScriptLoader", "An edit mode script",
                                            kLibrary, 50);
// The strings here name the class and describe it. The words typed at the console are set
// elsewhere, in the command's constructor: DeleteCommand, for example, passes "delete" and "del"
// to init. Renaming a command therefore does not touch this list, but a new command class needs
// its own entry with its own class id.
const Plain<HelpCommand> sHelp(kHelpCommandClass, "ZStore::HelpCommand", "HelpCommand", kLibrary);
const Plain<QuitCommand> sQuit(kQuitCommandClass, "ZStore::QuitCommand", "QuitCommand", kLibrary);
const Plain<InputDBCommand> sInputDB(kInputDBCommandClass, "ZStore::InputDBCommand", "InputDBCommand", kLibrary);
const Plain<GCCommand> sGC(kGCCommandClass, "ZStore::GCCommand", "GCCommand", kLibrary);
const Plain<ListCommand> sList(kListCommandClass, "ZStore::ListCommand", "ListCommand", kLibrary);
const Plain<ListClipCommand> sListClip(kListClipCommandClass, "ZStore::ListClipCommand", "ListClipCommand", kLibrary);
const Plain<ListRegistriesCommand> sListRegistries(kListRegistriesCommandClass, "ZStore::ListRegistriesCommand",
                                                   "ListRegistriesCommand", kLibrary);
const Plain<AddPathCommand> sAddPath(kAddPathCommandClass, "ZStore::AddPathCommand", "AddPathCommand", kLibrary);
const Plain<AddRegistryCommand> sAddRegistry(kAddRegistryCommandClass, "ZStore::AddRegistryCommand",
                                             "AddRegistryCommand", kLibrary);
const Plain<CopyURICommand> sCopyURI(kCopyURICommandClass, "ZStore::CopyURICommand", "CopyURICommand", kLibrary);
const Plain<DeleteCommand> sDelete(kDeleteCommandClass, "ZStore::DeleteCommand", "DeleteCommand", kLibrary);
const Plain<DropDBCommand> sDropDB(kDropDBCommandClass, "ZStore::DropDBCommand", "DropDBCommand", kLibrary);
const Plain<CopyDBCommand> sCopyDB(kCopyDBCommandClass, "ZStore::CopyDBCommand", "CopyDBCommand", kLibrary);
// The id constant has a shorter name than the class, without "Config"; the two still belong
// together.
const Plain<CopyConflictConfigCommand> sCopyConflict(kCopyConflictCommandClass, "ZStore::CopyConflictConfigCommand",
                                                     "CopyConflictConfigCommand", kLibrary);
const Plain<ResolveConflictCommand> sResolveConflict(kResolveConflictCommandClass, "ZStore::ResolveConflictCommand",
                                                     "ResolveConflictCommand", kLibrary);
const Plain<ClipCommand> sClip(kClipCommandClass, "ZStore::ClipCommand", "ClipCommand", kLibrary);
const Plain<UpdateClipCommand> sUpdateClip(kUpdateClipCommandClass, "ZStore::UpdateClipCommand", "UpdateClipCommand",
                                           kLibrary);
// The description is free text and need not repeat the class name, as it does for the other
// commands.
const Plain<DumpObjectCommand> sDumpObject(kDumpObjectCommandClass, "ZStore::DumpObjectCommand",
                                           "dumpobject z edit command", kLibrary);
const Plain<ShowObjectCommand> sShowObject(kShowObjectCommandClass, "ZStore::ShowObjectCommand", "ShowObjectCommand",
                                           kLibrary);
const Plain<ClassesCommand> sClasses(kClassesCommandClass, "ZStore::ClassesCommand", "ClassesCommand", kLibrary);

} // namespace

} // namespace ZStore
