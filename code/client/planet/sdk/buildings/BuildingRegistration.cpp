// The building classes, installed while the planet library is loaded.
#include "BuildingRendererImpl.h"
#include "PlanetBuildingImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<BuildingRendererImpl>> sBuildingRenderer(
    kBuildingRendererClass, "HV::CBuildingRenderer", "BuildingRenderer", "planet");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetBuildingImpl>> sPlanetBuilding(
    kPlanetBuildingClass, "HV::CPlanetBuilding", "PlanetBuilding", "planet");

} // namespace

} // namespace HV
