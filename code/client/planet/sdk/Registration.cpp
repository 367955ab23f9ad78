// The planet library's classes, installed while the library is loaded.
#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Two static objects tie class ids to the factories for the planet manager and the planets, so
// callers can create either by id without naming the implementation type.
constexpr const char* kLibrary = "planet";

// PlanetManagerImpl::registerPlanet makes the manager through this id and relies on its
// constructor to set the shared instance; without one, it returns before recording the planet.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<PlanetManagerImpl>> sPlanetManager(kPlanetManagerClass,
                                                                                                  "HV::CPlanetManager",
                                                                                                  "PlanetManager",
                                                                                                  kLibrary);
// Not a singleton factory, unlike the manager's: the manager keeps a list of planets.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetImpl>> sPlanet(kPlanetClass, "HV::CPlanet",
                                                                                       "Planet", kLibrary);

} // namespace

} // namespace HV
