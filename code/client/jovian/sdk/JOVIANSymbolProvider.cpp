// The JOVIAN symbol mappings ("HV::CJOVIANSymbolProvider"): the names of the jovian
// surface's shader values at their fixed ids.
#include "jovian/JovianSymbols.h"
#include "zutils/SymbolTableProvider.h"

namespace HV {

namespace {

constexpr ZUtils::SymbolBinding kBindings[] = {
    {"JovianCurrentTime", kJovianCurrentTime},
    {"JovianNoiseFrequency", kJovianNoiseFrequency},
    {"JovianNoiseAmplitude", kJovianNoiseAmplitude},
    {"JovianNoiseSpeed", kJovianNoiseSpeed},
    {"JovianColour", kJovianColour},
    {"JovianNoiseOctaves", kJovianNoiseOctaves},
    {"JovianSurfaceSampler", kJovianSurfaceSampler},
    {"JovianMaxNodeLevelClamp", kJovianMaxNodeLevelClamp},
};

// The JOVIAN symbol provider: maps the table into every symbol manager.
using JOVIANSymbolProvider = ZUtils::SymbolTableProvider<kBindings>;

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<JOVIANSymbolProvider>> sSymbols(
    kJOVIANSymbolProviderClass, "HV::CJOVIANSymbolProvider", "JOVIAN symbol mappings", "jovian");

} // namespace

} // namespace HV
