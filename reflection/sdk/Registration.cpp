// The classes of reflection, installed when the library is loaded and removed when it
// is unloaded (library "zreflection", priority 0).
#include "FfiPlatformInvoke.h"
#include "InterfaceImpl.h"
#include "NamespaceImpl.h"
#include "ReflectionImpl.h"
#include "ReflectionLog.h"
#include "ReflectionManagerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZReflection {

namespace {

constexpr const char* kLibrary = "zreflection";

template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<InterfaceImpl> sInterface(CInterface::kCLSID, "ZReflection::InterfaceImpl", "Interface", kLibrary);
const Aggregatable<NamespaceImpl> sNamespace(CNamespace::kCLSID, "ZReflection::NamespaceImpl", "Namespace", kLibrary);
const Aggregatable<ReflectionImpl> sReflection(CReflection::kCLSID, "ZReflection::CReflection", "Reflection", kLibrary);
const Singleton<ReflectionManagerImpl> sReflectionManager(CReflectionManager::kCLSID, "ZReflection::CReflectionManager",
                                                          "Manages connected reflections", kLibrary);
const NonAggregatable<FfiPlatformInvoke> sPlatformInvoke(CPlatformInvoke::kCLSID, "ZReflection::FfiPlatformInvoke",
                                                         "PInvoke", kLibrary);

// The log category's identifier is asked once, when the library is loaded.
const uint32_t sCategory = reflectionCategory().id();

} // namespace

} // namespace ZReflection
