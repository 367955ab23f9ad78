// The classes of the render extensions, installed while the library is loaded (library
// "render", priority 0).
#include "CascadeRenderImpl.h"
#include "HVSpotLightImpl.h"
#include "LightMatrixImpl.h"
#include "RenderHelperImpl.h"
#include "ShadowCastSetImpl.h"
#include "ShadowCastSetManImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A constant expression, so it is ready before the registrations below, which are constructed at
// run time.
constexpr const char* kLibrary = "render";

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<HVSpotLightImpl>> sSpotLight(kHVSpotLightClass,
                                                                                               "HV::CHVSpotLight",
                                                                                               "Halvoran Spot Light",
                                                                                               kLibrary);
// A singleton, unlike its neighbours: everyone who creates this class id, such as the light-matrix
// providers and the shadow cast sets, shares one object and with it one set of cached shader
// profiles.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<RenderHelperImpl>> sRenderHelper(kHVRenderHelperClass,
                                                                                                "HV::CHVRenderHelper",
                                                                                                "RenderHelper",
                                                                                                kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ShadowCastSetManImpl>> sShadowCastSetManager(
    kShadowCastSetManagerClass, "HV::CShadowCastSetManager", "ShadowCastSetManager", kLibrary);
// The class id must remain the one LightMatrixImpl reports in getPersistentInfo, so that what is
// stored under it is created as the same class again.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LightMatrixImpl>> sLightMatrix(
    kHVLightMatrixProviderClass, "HV::CHVLightMatrixProvider", "HVLightMatrixProvider", kLibrary);
// A separate class id is needed although the implementation is shared: a version 2 record carries
// no transparent flag, so the class created for it decides the flag.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<TransparentLightMatrixImpl>> sTransparentLightMatrix(
    kHVTransparentLightMatrixProviderClass, "HV::CHVTransparentLightMatrixProvider", "HVTransparentLightMatrixProvider",
    kLibrary);
// Aggregatable, so each set can be created as part of an outer object, which its constructor
// receives.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ShadowCastSetImpl>> sShadowCastSet(
    kShadowCastSetClass, "HV::CShadowCastSet", "ShadowCastSet", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CascadeRenderImpl>> sCascadeRender(
    kHVCascadeRenderClass, "HV::CHVCascadeRender", "CascadeRender", kLibrary);
// Registered under its own id, beside the plain cascade render, so that either can be created
// alone.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<TransparentCascadeRenderImpl>>
    sTransparentCascadeRender(kHVTransparentCascadeRenderClass, "HV::CHVTransparentCascadeRender",
                              "TransparentCascadeRender", kLibrary);

} // namespace

} // namespace HV
