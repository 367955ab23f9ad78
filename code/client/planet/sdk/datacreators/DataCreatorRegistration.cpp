// The data creators' maker classes, installed while the planet library is loaded.
#include "BuildingLoader.h"
#include "ClipUnpackMaker.h"
#include "CopyTransformMaker.h"
#include "DetailColourMaker.h"
#include "DetailRoadModifiers.h"
#include "GPUClipUnpackExtrapolator.h"
#include "GPUColourModifier.h"
#include "GPUHeightModifier.h"
#include "GPUNoiseMapMaker.h"
#include "GPUScaleTransformMaker.h"
#include "GPUTypeModifier.h"
#include "InstanceMapMaker.h"
#include "MapCompressor.h"
#include "NormalMapMaker.h"
#include "ScaleTransformMaker.h"
#include "WaterMapMaker.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A compile-time constant, so it has its value before the registrations below are constructed,
// whatever order files are initialised in.
constexpr const char* kLibrary = "planet";

// Each object here works through its constructor alone, which ties a factory for the
// implementation to a class id, two names and the library. Nothing refers to the objects by name,
// so a linker could drop this file if it came from a static library. This class id is also the one
// ClipUnpackMakerImpl::getPersistentInfo() reports, and the two must agree for a stored maker to
// be created again.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ClipUnpackMakerImpl>> sClipUnpackMaker(
    kClipUnpackMakerAssetClass, "HV::CClipUnpackMakerAsset", "ClipUnpackMakerAsset", kLibrary);
// The template argument, the id and both names must be changed together: the compiler does not
// notice an id paired with another maker's implementation.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUClipUnpackExtrapolatorMakerImpl>> sExtrapolator(
    kGPUClipUnpackExtrapolatorMakerAssetClass, "HV::CGPUClipUnpackExtrapolatorMakerAsset",
    "GPUClipUnpackExtrapolatorMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUHeightModifierMakerImpl>> sHeightModifier(
    kGPUHeightModifierMakerAssetClass, "HV::CGPUHeightModifierMakerAsset", "GPUHeightModifierMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CopyTransformMakerImpl>> sCopyTransform(
    kCopyTransformMakerAssetClass, "HV::CCopyTransformMakerAsset", "CopyTransformMakerAsset", kLibrary);
// Separate from the GPU scale transform further down: each has its own id and names, so the id
// asked for decides which implementation is created.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ScaleTransformMakerImpl>> sScaleTransform(
    kScaleTransformMakerAssetClass, "HV::CScaleTransformMakerAsset", "ScaleTransformMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUColourModifierMakerImpl>> sColourModifier(
    kGPUColourModifierMakerAssetClass, "HV::CGPUColourModifierMakerAsset", "GPUColourModifierMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUTypeModifierMakerImpl>> sTypeModifier(
    kGPUTypeModifierMakerAssetClass, "HV::CGPUTypeModifierMakerAsset", "GPUTypeModifierMakerAsset", kLibrary);
// The two road modifiers are registered without "Maker" in their ids and names, unlike the height,
// colour and type modifiers above, so a lookup by name must use this shorter form.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DetailRoadHeightModifierImpl>> sRoadHeight(
    kDetailRoadHeightModifierAssetClass, "HV::CDetailRoadHeightModifierAsset", "DetailRoadHeightModifierAsset",
    kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DetailRoadTypeModifierImpl>> sRoadType(
    kDetailRoadTypeModifierAssetClass, "HV::CDetailRoadTypeModifierAsset", "DetailRoadTypeModifierAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DetailColourMakerImpl>> sDetailColour(
    kDetailColourMakerAssetClass, "HV::CDetailColourMakerAsset", "DetailColourMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<NormalMapMakerImpl>> sNormalMap(
    kNormalMapMakerAssetClass, "HV::CNormalMapMakerAsset", "NormalMapMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUNoiseMapMakerImpl>> sNoiseMap(
    kGPUNoiseMapMakerAssetClass, "HV::CGPUNoiseMapMakerAsset", "GPUNoiseMapMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<WaterMapMakerImpl>> sWaterMap(
    kWaterMapMakerAssetClass, "HV::CWaterMapMakerAsset", "WaterMapMakerAsset", kLibrary);
// Breaks the naming pattern: the full name has "Planet" in it, the short one does not, and neither
// ends in "Asset". Deriving one name from the other would fail here.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<BuildingLoaderImpl>> sBuildingLoader(
    kPlanetBuildingLoaderClass, "HV::CPlanetBuildingLoader", "BuildingLoader", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<InstanceMapMakerImpl>> sInstanceMap(
    kInstanceMapMakerAssetClass, "HV::CInstanceMapMakerAsset", "InstanceMapMakerAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUScaleTransformMakerImpl>> sGPUScaleTransform(
    kGPUScaleTransformMakerAssetClass, "HV::CGPUScaleTransformMakerAsset", "GPUScaleTransformMakerAsset", kLibrary);

// Objects in one file are constructed from top to bottom and destroyed in reverse, so this one is
// registered last and destroyed first. A new maker needs its header above and an entry of its own
// here.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MapCompressorImpl>> sMapCompressor(
    kMapCompressorAssetClass, "HV::CMapCompressorAsset", "MapCompressorAsset", kLibrary);

} // namespace

} // namespace HV
