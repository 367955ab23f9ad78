// The noise classes, installed while the planet library is loaded.
#include "CoherentNoiseGeneratorImpl.h"
#include "WhiteNoiseTextureImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<CoherentNoiseGeneratorImpl>> sCoherentNoiseGenerator(
    kCoherentNoiseGeneratorClass, "HV::CCoherentNoiseGenerator", "A coherent noise generator", "planet");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<WhiteNoiseTextureImpl>> sWhiteNoiseTexture(
    kWhiteNoiseTextureClass, "HV::CWhiteNoiseTexture", "WhiteNoiseTexture", "planet");

} // namespace

} // namespace HV
