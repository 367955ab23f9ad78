// The planet library's classes, installed while the library is loaded.
#include "PlanetManagerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<PlanetManagerImpl>> sPlanetManager(kPlanetManagerClass,
                                                                                                  "HV::CPlanetManager",
                                                                                                  "PlanetManager",
                                                                                                  "planet");

} // namespace

} // namespace HV
