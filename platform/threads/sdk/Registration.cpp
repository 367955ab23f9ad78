// The classes of the thread service, installed while the library is loaded.
#include "Primitives.h"
#include "Threads.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Registers the thread service's classes through static objects, each tying a class id to a
// factory for one implementation. Constructing the objects does the work, so no code here has to
// call them.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ProcessorServiceImpl>> sProcessorService(
    kProcessorServiceClass, "HV::CProcessorService", "Processor count, pause and yield");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SchedulerThreadImpl>> sSchedulerThread(
    kSchedulerThreadClass, "HV::CSchedulerThread", "A cooperative scheduler thread");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<WorkerThreadImpl>> sWorkerThread(
    kWorkerThreadClass, "HV::CWorkerThread", "A worker thread");
// EventImpl is registered twice, under the scheduler and the worker event ids, so a change to it
// affects both.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<EventImpl>> sSchedulerEvent(
    kSchedulerEventClass, "HV::CSchedulerEvent", "A sticky event of a cooperative scheduler");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<EventImpl>> sWorkerEvent(
    kWorkerEventClass, "HV::CWorkerEvent", "A sticky event of worker threads");
// LockImpl wraps a std::mutex, so a thread must not lock it again while holding it.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<LockImpl>> sLock(
    kLockClass, "HV::CLock", "A lock between threads");

} // namespace

} // namespace HV
