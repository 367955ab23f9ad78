#include "JOVIANSymbolProvider.h"

#include "jovian/JovianSymbols.h"

namespace HV {

namespace {

struct Binding {
    const char* name;
    uint32_t id;
};

constexpr Binding kBindings[] = {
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
    for (const Binding& binding : kBindings)
        manager->map(binding.name, binding.id);
    return ZUtils::kSuccess;
}

} // namespace HV
