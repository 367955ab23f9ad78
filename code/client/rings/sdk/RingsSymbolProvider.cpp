// Names the ring's and the rock field's shader values for the symbol manager, so that
// the ring and rock shaders of the profiles can spell them.
#include "RingRocksImpl.h"
#include "rings/Rings.h"
#include "zutils/SymbolTableProvider.h"

namespace HV {

namespace {

// The string in each row is the spelling that shader text uses and the constant is the value it
// stands for. Changing a string therefore breaks the shaders that spell it, and a new value needs
// a row here before this table can name it.
constexpr ZUtils::SymbolBinding kRingsValues[] = {
    {"RingsInnerRadius", kRingInnerRadius},
    {"RingsOuterRadius", kRingOuterRadius},
    {"RingsDepth", kRingDepth},
    {"RingsElapsedTime", kRingElapsedTime},
    {"RingsStarSide", kRingStarSide},
    {"RingsLitSide", kRingLitSide},
    {"RingsBackScatteredBrightness", kRingBackScatteredBrightness},
    {"RingsForwardScatteredBrightness", kRingForwardScatteredBrightness},
    {"RingsRockFadeStart", kRingRockFadeStart},
    {"RingsRockFadeEnd", kRingRockFadeEnd},
    {"RingsRocksVerticalCount", kRocksVerticalCount},
    {"RingsRocksRadialCount", kRocksRadialCount},
    {"RingsRocksAlongCount", kRocksAlongCount},
    {"RingsRocksSegmentAngle", kRocksSegmentAngle},
    {"RingsRocksSubRingVector", kRocksSubRingVector},
    {"RingsRocksSubRingInner", kRocksSubRingInner},
    {"RingsRocksSubRingOuter", kRocksSubRingOuter},
    {"RingsRocksSegmentSeed", kRocksSegmentSeed},
    {"RingsRocksOffset", kRocksOffset},
    {"RingsRocksMinScale", kRocksMinScale},
    {"RingsRocksMaxScale", kRocksMaxScale},
};

constexpr ZUtils::UUID kRingsSymbolProviderClass = ZUtils::UUID::literal("{6A0E3C52-1E2B-4C49-9E51-3B7D2C8A4F10}");

// The table is passed as a template argument, so it has to be a constant with static storage, as a
// constexpr array at namespace scope is. Nothing refers to this object by name; it takes effect by
// being constructed with the other statics.
const ZUtils::SymbolTableRegistration<kRingsValues> sSymbols(kRingsSymbolProviderClass, "HV::RingsSymbolProvider",
                                                             "Symbol mappings", "rings");

} // namespace

} // namespace HV
