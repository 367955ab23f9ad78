// The classes of the clip stores, installed while the planet library is loaded.
#include "ClipStoreImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ClipStoreImpl>> sClipStore(kClipStoreClass,
                                                                                             "HV::CClipStore",
                                                                                             "PlanetClipStore",
                                                                                             "planet");

} // namespace

} // namespace HV
