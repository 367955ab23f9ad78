// The atmosphere's class, installed while the planet library is loaded.
#include "AtmosphereImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<AtmosphereImpl>> sAtmosphere(kAtmosphereClass,
                                                                                               "HV::CAtmosphere",
                                                                                               "Atmosphere", "planet");

} // namespace

} // namespace HV
