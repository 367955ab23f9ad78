// The classes of the tool metadata, installed when the library is loaded and removed
// when it is unloaded (library "ztoolmeta").
#include "AggrObjMeta.h"
#include "CmdMarkupDatabase.h"
#include "CmdMarkupInfo.h"
#include "DBLoader.h"
#include "DBMetaImpl.h"
#include "DatabaseMetaImpl.h"
#include "MetaManagerImpl.h"
#include "ObjectMetaImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZToolMeta {

namespace {

// A compile-time constant, so it already has its value when the registrations below are
// constructed during static initialization.
constexpr const char* kLibrary = "ztoolmeta";

// The three aliases differ only in the factory template, so the alias picked for a class decides
// how its instances are handed out.
template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
// The factory for classes that can be part of an outer object; ObjectMetaImpl, for one, takes that
// outer object in its constructor.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<DBMetaImpl> sDBMeta(kDBMetaClass, "ZToolMeta::DBMetaImpl", "DBMeta", kLibrary);
// ObjectMetaImpl::getPersistentInfo reports this same class id, so the two must change together or
// stored records would name a class that is not registered here.
const Aggregatable<ObjectMetaImpl> sObjectMeta(kObjectMetaClass, "ZToolMeta::ObjectMetaImpl", "ObjectMeta", kLibrary);
// The registered name and the C++ type differ here: DatabaseMetaImpl is installed as
// "ZToolMeta::CDatabaseMeta", under the id that CDatabaseMeta carries.
const NonAggregatable<DatabaseMetaImpl> sDatabaseMeta(CDatabaseMeta::kCLSID, "ZToolMeta::CDatabaseMeta", "DatabaseMeta",
                                                      kLibrary);
const Singleton<MetaManagerImpl> sMetaManager(CMetaManager::kCLSID, "ZToolMeta::CMetaManager", "MetaManager", kLibrary);
const NonAggregatable<DBLoader> sLoader(kDatabaseMetaLoaderClass, "ZToolMeta::CDatabaseMetaLoader",
                                        "DatabaseMeta Loader", kLibrary);
const Singleton<CmdMarkupDatabase> sMarkupDatabase(kMarkupDatabaseCommandClass, "ZToolMeta::CmdMarkupDatabase",
                                                   "Edit command to apply metadata to a whole database", kLibrary);
const Singleton<CmdMarkupInfo> sMarkupInfo(kMarkupInfoCommandClass, "ZToolMeta::CmdMarkupInfo",
                                           "Edit command to return information about metadata in attached databases",
                                           kLibrary);

} // namespace

} // namespace ZToolMeta
