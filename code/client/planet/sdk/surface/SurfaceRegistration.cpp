// The planet library's surface classes, installed while the library is loaded.
#include "PlanetFirstExtrapolatedMapImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<PlanetFirstExtrapolatedMapImpl>>
    sFirstExtrapolatedMap(kPlanetFirstExtrapolatedMapClass, "HV::CPlanetFirstExtrapolatedMap",
                          "PlanetFirstExtrapolatedMap", "planet");

} // namespace

} // namespace HV
