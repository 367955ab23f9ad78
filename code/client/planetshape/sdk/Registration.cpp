// The planet shape, installed while the library is loaded.
#include "PlanetShapeImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Ties the class id to a factory for PlanetShapeImpl while this static object lives. Creating a
// shape by kPlanetShapeClass depends on it, though nothing refers to the variable by name.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetShapeImpl>> sPlanetShape(kPlanetShapeClass,
                                                                                                 "HV::CPlanetShape",
                                                                                                 "Planet shape",
                                                                                                 "planetshape");

} // namespace

} // namespace HV
