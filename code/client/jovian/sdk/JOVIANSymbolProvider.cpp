#include "JOVIANSymbolProvider.h"

#include "jovian/JovianSymbols.h"
#include "zutils/SymbolBindings.h"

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

} // namespace

ZUtils::Result JOVIANSymbolProvider::addSymbols(ZUtils::SymbolManager* manager)
{
    return ZUtils::mapSymbols(manager, kBindings);
}

} // namespace HV
