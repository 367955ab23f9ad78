// The content library's classes, installed while the library is loaded.
#include "ClickableInfonodeImpl.h"
#include "ContentLog.h"
#include "ContentManagerImpl.h"
#include "FetchingActions.h"
#include "FileUpdaterImpl.h"
#include "GetClickableInfonodeActionImpl.h"
#include "ShotActions.h"
#include "UnloadActions.h"
#include "UnloadClickableInfonodeActionImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// A constant expression, so it has its value before the constructors of the objects below run.
constexpr const char* kLibrary = "content";

// The log category is asked for before any class is installed.
const uint32_t sCategory = ZUtils::LogCategory(kContentCategory).id();

// The common form of an entry. The objects declared with it are not used by name: constructing
// them is what installs the classes. If this object file sat in a static archive and nothing
// referred to it, the linker could leave it out and the classes would be missing.
template <class T>
using Registration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// The id has to be the one that callers create by, here the makeAction() call in build(). If the
// entry were missing, the create would fail and build() would leave the action out of the node
// without a message.
const Registration<AddShowcaseShotActionImpl> sAddShowcaseShot(kAddShowcaseShotActionClass,
                                                               "HV::CAddShowcaseShotAction", "AddShowcaseShotAction",
                                                               kLibrary);
// Without this entry build() returns null, and every info node read ends with kFailure.
const Registration<ClickableInfonodeImpl> sClickableInfonode(CClickableInfonode::kCLSID, "HV::CClickableInfonode",
                                                             "ClickableInfonode", kLibrary);
// Written out in full because its factory differs: the manager is a singleton. Readers, undo steps
// and loaded checks each create it by id and count on reaching the same set of nodes; with
// separate instances, a node registered by one reader would be unknown to the next and a cycle of
// descriptions would not end.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ContentManagerImpl>> sContentManager(
    CContentManager::kCLSID, "HV::CContentManager", "Contentmanager", kLibrary);
// Each reader creates an updater of its own and adds its file to it, so this class must not be
// shared like the manager.
const Registration<FileUpdaterImpl> sFileUpdater(CFileUpdater::kCLSID, "HV::CFileUpdater", "FileUpdater", kLibrary);
const Registration<GetAttractShotsActionImpl> sGetAttractShots(kGetAttractShotsActionClass,
                                                               "HV::CGetAttractShotsAction", "GetAttractShotsAction",
                                                               kLibrary);
// Readers create their child readers through this id as well, which is how a description leads on
// to the nodes below it.
const Registration<GetClickableInfonodeActionImpl> sGetClickableInfonode(kGetClickableInfonodeActionClass,
                                                                         "HV::CGetClickableInfonodeAction",
                                                                         "GetClickableInfonodeAction", kLibrary);
const Registration<GetDocumentaryActionImpl> sGetDocumentary(kGetDocumentaryActionClass, "HV::CGetDocumentaryAction",
                                                             "GetDocumentaryAction", kLibrary);
const Registration<SetBenchmarkShotActionImpl> sSetBenchmarkShot(kSetBenchmarkShotActionClass,
                                                                 "HV::CSetBenchmarkShotAction",
                                                                 "SetBenchmarkShotAction", kLibrary);
const Registration<SetStartingShotActionImpl> sSetStartingShot(kSetStartingShotActionClass,
                                                               "HV::CSetStartingShotAction", "SetStartingShotAction",
                                                               kLibrary);
const Registration<UnloadAttractShotsActionImpl> sUnloadAttractShots(kUnloadAttractShotsActionClass,
                                                                     "HV::CUnloadAttractShotsAction",
                                                                     "UnloadAttractShotsAction", kLibrary);
const Registration<UnloadBenchmarkShotActionImpl> sUnloadBenchmarkShot(kUnloadBenchmarkShotActionClass,
                                                                       "HV::CUnloadBenchmarkShotAction",
                                                                       "UnloadBenchmarkShotAction", kLibrary);
// The class that the reader's createUnloadAction() asks for; without it that call returns
// kFailure.
const Registration<UnloadClickableInfonodeActionImpl> sUnloadClickableInfonode(kUnloadClickableInfonodeActionClass,
                                                                               "HV::CUnloadClickableInfonodeAction",
                                                                               "UnloadClickableInfonodeAction",
                                                                               kLibrary);
const Registration<UnloadDocumentaryActionImpl> sUnloadDocumentary(kUnloadDocumentaryActionClass,
                                                                   "HV::CUnloadDocumentaryAction",
                                                                   "UnloadDocumentaryAction", kLibrary);
const Registration<UnloadShowcaseShotActionImpl> sUnloadShowcaseShot(kUnloadShowcaseShotActionClass,
                                                                     "HV::CUnloadShowcaseShotAction",
                                                                     "UnloadShowcaseShotAction", kLibrary);
const Registration<UnloadStartingShotActionImpl> sUnloadStartingShot(kUnloadStartingShotActionClass,
                                                                     "HV::CUnloadStartingShotAction",
                                                                     "UnloadStartingShotAction", kLibrary);

} // namespace

} // namespace HV
