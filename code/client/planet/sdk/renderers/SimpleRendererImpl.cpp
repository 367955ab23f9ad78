/*
 * Ties the simple renderer's three chunk maps to its shader's sampler names and registers its
 * class.
 */
#include "SimpleRendererImpl.h"

#include "zio/StoredVersion.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Symbol.h"

namespace HV {

// Without a symbol manager the base does not mark the table as filled, so the next scheduling or
// collection tries again.
ZUtils::Result SimpleRendererImpl::initialise()
{
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return ZUtils::lastError();
    mapParameters[kColourMapKey] = symbols->intern("colormap");
    mapParameters[kNormalMapKey] = symbols->intern("normalmap");
    mapParameters[kHeightMapKey] = symbols->intern("heightmap");
    return ZUtils::kSuccess;
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleRendererImpl>> sSimpleRenderer(
    kSimpleRendererClass, "HV::CSimpleRenderer", "Simple color and normal map planet renderer", "planet");

} // namespace

} // namespace HV
