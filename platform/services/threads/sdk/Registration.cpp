// The classes of the thread service, installed while the library is loaded.
#include "Primitives.h"
#include "Threads.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A compile-time constant, so it is ready before the objects below are constructed during loading.
constexpr const char* kLibrary = "zthreads";

// Constructing each of these objects is what registers its class, so they matter although nothing
// refers to them by name. They are constructed from top to bottom, but C++ sets no order against
// static objects of other source files.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ProcessorServiceImpl>> sProcessorService(
    kProcessorServiceClass, "HV::CProcessorService", "Processor count, pause and yield", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SchedulerThreadImpl>> sSchedulerThread(
    kSchedulerThreadClass, "HV::CSchedulerThread", "A cooperative scheduler thread", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<WorkerThreadImpl>> sWorkerThread(
    kWorkerThreadClass, "HV::CWorkerThread", "A worker thread", kLibrary);
// Both event classes implement Event, so swapping their ids would still compile. A cooperative
// task would then wait on a condition variable and stop the other tasks from running.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<EventImpl>> sSchedulerEvent(
    kSchedulerEventClass, "HV::CSchedulerEvent", "A sticky event of a cooperative scheduler", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<WorkerEventImpl>> sWorkerEvent(
    kWorkerEventClass, "HV::CWorkerEvent", "A sticky event of worker threads", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<LockImpl>> sLock(kLockClass, "HV::CLock",
                                                                                      "A lock between threads",
                                                                                      kLibrary);

} // namespace

} // namespace HV
