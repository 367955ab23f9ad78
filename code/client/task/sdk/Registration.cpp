// The schedulers, installed as singletons while the library is loaded.
#include "CoopScheduler.h"
#include "DownloadScheduler.h"
#include "ThreadedScheduler.h"
#include "TickScheduler.h"
#include "WorkItemScheduler.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "task";

// Nothing refers to the constants of this type by name: their constructors do the work during
// static initialisation and their destructors undo it. The unnamed namespace keeps them local to
// this source file.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// Each registration pairs a class identifier with the type that implements it, so the two must be
// changed together.
const Singleton<CoopSchedulerImpl> sCoop(kCoopSchedulerClass, "HV::CCoopScheduler", "Coop scheduler", kLibrary);
const Singleton<UpdateCoopSchedulerImpl> sUpdateCoop(kUpdateCoopSchedulerClass, "HV::CUpdateCoopScheduler",
                                                     "UpdateCoop scheduler", kLibrary);
const Singleton<ThreadedSchedulerImpl> sThreaded(kThreadedSchedulerClass, "HV::CThreadedScheduler",
                                                 "Threaded scheduler", kLibrary);
const Singleton<TickSchedulerImpl> sTick(kTickSchedulerClass, "HV::CTickScheduler", "Tick scheduler", kLibrary);
const Singleton<WorkItemSchedulerImpl> sWorkItem(kWorkItemSchedulerClass, "HV::CWorkItemScheduler",
                                                 "WorkItem scheduler", kLibrary);
// Constants of one source file are destroyed in reverse order of declaration, so this registration
// goes first and sCoop last.
const Singleton<DownloadSchedulerImpl> sDownload(kDownloadSchedulerClass, "HV::CDownloadScheduler",
                                                 "Download scheduler", kLibrary);

} // namespace

} // namespace HV
