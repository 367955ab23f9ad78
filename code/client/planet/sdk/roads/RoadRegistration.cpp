// The road spline class, installed while the planet library is loaded.
#include "PlanetDetailRoadSplineImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetDetailRoadSplineImpl>> sPlanetDetailRoadSpline(
    kPlanetDetailRoadSplineClass, "HV::CPlanetDetailRoadSpline", "PlanetDetailRoadSpline", "planet");

} // namespace

} // namespace HV
