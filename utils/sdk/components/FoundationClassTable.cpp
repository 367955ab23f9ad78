// The foundation's classes that other libraries create by class id, installed when
// the library is loaded and removed, in the reverse order, when it is unloaded.
//
// The factory manager installs "ZUtils::CFactoryManager", "ZUtils::CLog",
// "ZUtils::CAllocator" and "ZUtils::CDefaultConfig" itself when it starts
// (BuiltInFactories.cpp). The configuration stores, the loggers, the collectors and
// the statistics classes are registered beside their implementations
// (ConfigRegistration.cpp, StandardLoggers.cpp, Collectors.cpp, StatsManager.cpp).
#include "zutils/InstrumentedAllocator.h"
#include "zutils/PageAllocator.h"

#include "FoundationRegistration.h"
#include "InstrumentedAllocatorImpl.h"
#include "RandomGenerators.h"
#include "StringTableImpl.h"
#include "SymbolManagerImpl.h"
#include "VersionImpl.h"
#include "WorkQueueImpl.h"
#include "WorkResultCollectorImpl.h"

namespace ZUtils {

namespace {

constexpr UUID kStdAllocatorClass = UUID::literal("{3CDE5DA2-737B-11DD-8658-001BFC65C205}");

template <class T>
using Singleton = FoundationRegistration<SingletonFactoryImpl<T>>;
template <class T>
using NonAggregatable = FoundationRegistration<NonAggregatableFactoryImpl<T>>;

const NonAggregatable<BSDAllocator> sStdAllocator(kStdAllocatorClass, "ZUtils::CStdAllocator",
                                                  "Standard memory allocator");
const NonAggregatable<InstrumentedAllocatorImpl> sStdAllocatorI(CStdAllocatorI::kCLSID, "ZUtils::CStdAllocatorI",
                                                                "Standard instrumening memory allocator");
const Singleton<BackgroundWorkQueueImpl> sBackgroundWorkQueue(
    CBackgroundWorkQueue::kCLSID, "ZUtils::CBackgroundWorkQueue",
    "Drives a work queue using a background processing thread");
const Singleton<PseudoRandomGeneratorImpl> sPseudoRandomGenerator(CPseudoRandomGenerator::kCLSID,
                                                                  "ZUtils::CPseudoRandomGenerator",
                                                                  "Pseudo random number generator");
const Singleton<StrongRandomGeneratorImpl> sStrongRandomGenerator(CStrongRandomGenerator::kCLSID,
                                                                  "ZUtils::CStrongRandomGenerator",
                                                                  "Strong random number generator");
const NonAggregatable<WorkQueueResultCollectorImpl> sWorkQueueResultCollector(CWorkQueueResultCollector::kCLSID,
                                                                              "ZUtils::CWorkQueueResultCollector",
                                                                              "WorkQueue result collector");
const Singleton<SymbolManagerImpl> sSymbolManager(CSymbolManager::kCLSID, "ZUtils::CSymbolManager",
                                                  "SymbolManagerImpl");
const Singleton<StringTableImpl> sStringTable(CStringTable::kCLSID, "ZUtils::CStringTable", "String Table");
const NonAggregatable<VersionImpl> sVersion(CVersion::kCLSID, "ZUtils::CVersion", "Version object");
const Singleton<SystemVersionImpl> sSystemVersion(CSystemVersion::kCLSID, "ZUtils::CSystemVersion",
                                                  "System version object");

} // namespace

} // namespace ZUtils
