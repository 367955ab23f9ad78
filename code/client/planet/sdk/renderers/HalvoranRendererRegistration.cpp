// The planet renderer's class, installed while the planet library is loaded.
#include "HalvoranRendererImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<HalvoranRendererImpl>> sHalvoranRenderer(
    kHalvoranRendererClass, "HV::CHalvoranRenderer", "Halvoran planet renderer", "planet");

} // namespace

} // namespace HV
