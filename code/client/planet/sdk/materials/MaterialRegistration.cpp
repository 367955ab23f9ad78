// The material classes, installed while the planet library is loaded.
#include "MaterialBlendPackMakerImpl.h"
#include "MaterialBlends.h"
#include "MaterialImpl.h"
#include "MaterialStoreImpl.h"
#include "PlanetDetailMaterialImpl.h"
#include "PlanetDetailSettingsImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A compile-time constant, so it is ready before the constructors of the registrations below run
// with it.
constexpr const char* kLibrary = "planet";

// Nothing here refers to these objects by name: constructing them is their whole effect. The
// aggregatable factory suits MaterialImpl because its constructor takes an outer object and passes
// it to ImplementAggregatable.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MaterialImpl>> sMaterial(kMaterialClass,
                                                                                           "HV::CMaterial", "Material",
                                                                                           kLibrary);
// MaterialBlendImpl derives from plain Implement and has no constructor that takes an outer
// object, so it goes with the non-aggregatable factory; the same holds for the pack below.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<MaterialBlendImpl>> sMaterialBlend(
    kMaterialBlendClass, "HV::CMaterialBlend", "MaterialBlend", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<MaterialBlendPackImpl>> sMaterialBlendPack(
    kMaterialBlendPackClass, "HV::CMaterialBlendPack", "MaterialBlendPack", kLibrary);
// MaterialStoreImpl accepts an outer object, hence the aggregatable factory again.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MaterialStoreImpl>> sMaterialStore(
    kMaterialStoreClass, "HV::CMaterialStore", "MaterialStore", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MaterialBlendPackMakerImpl>> sMaterialBlendPackMaker(
    kMaterialBlendPackMakerClass, "HV::CMaterialBlendPackMaker", "MaterialBlendPackMaker", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetDetailMaterialImpl>> sPlanetDetailMaterial(
    kPlanetDetailMaterialClass, "HV::CPlanetDetailMaterial", "PlanetDetailMaterial", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PlanetDetailSettingsImpl>> sPlanetDetailSettings(
    kPlanetDetailSettingsClass, "HV::CPlanetDetailSettings", "PlanetDetailSettings", kLibrary);

} // namespace

} // namespace HV
