// The classes of the clip stores and the file update manager, installed while the planet library is loaded.
#include "ClipStoreImpl.h"
#include "FileUpdateManagerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ClipStoreImpl>> sClipStore(kClipStoreClass,
                                                                                             "HV::CClipStore",
                                                                                             "PlanetClipStore",
                                                                                             "planet");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<FileUpdateManagerImpl>> sFileUpdateManager(
    kFileUpdateManagerClass, "HV::CFileUpdateManager", "FileUpdateManager", "planet");

} // namespace

} // namespace HV
