// The factories of the I/O library's classes, installed when the library is loaded
// and removed when it is unloaded.
#include "CacheReadStreamImpl.h"
#include "FileProtocol.h"
#include "ReadCacheImpl.h"
#include "StdMimeProviderImpl.h"
#include "URIManagerImpl.h"
#include "zio/IOClasses.h"
#include "zio/ReadCache.h"
#include "zio/URIManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZIO {

namespace {

constexpr const char* kLibrary = "zio";

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CacheReadStreamImpl>> sCacheReadStream(
    CCacheReadStream::kCLSID, "ZIO::CCacheReadStream", "CacheReadStream", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<URIManagerImpl>> sURIManager(
    CURIManager::kCLSID, "ZIO::CURIManager",
    "A singleton URIHandler object which maps uri schemes to registered handlers", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<StdMimeProviderImpl>> sStdMimeProvider(
    kStdMimeProviderClass, "ZIO::StdMimeProviderImpl",
    "A singleton object providing standard file extension mime type mappings", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ReadCacheImpl>> sReadCache(CReadCache::kCLSID,
                                                                                          "ZIO::CReadCache",
                                                                                          "IO Read Cache", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<FileProtocol>> sFileProtocol(kFileProtocolClass,
                                                                                            "ZIO::FileProtocol",
                                                                                            "The file URI scheme",
                                                                                            kLibrary);

} // namespace

} // namespace ZIO
