/*
 * Declares the planet detail user states on a device, one declaration for each index of each
 * state. A table gives the id, number of indices and value type, and a nested loop walks it in
 * order until a declaration fails.
 */
#include "planettest/DetailStates.h"

#include "planet/DetailMaterials.h"
#include "planet/FixedSymbols.h"

namespace PlanetTest {

ZUtils::Result declareDetailStates(ZDraw::Renderer* device)
{
    const uint32_t types = HV::PlanetDetailSettings::kTypeCount;
    // The count is a number of indices, not of components: with two types, a row of 4 * types
    // would declare indices 0 to 7.
    const struct {
        uint32_t id, count, type;
    } declared[] = {
        {HV::kDetailTypeCoverageState, types, ZDraw::kStateFloat},
        {HV::kDetailTypePresentState, types, ZDraw::kStateInt},
        {HV::kDetailBandRangeState, 4 * types, ZDraw::kStateVec4f},
        {HV::kDetailBandColourState, 4 * types, ZDraw::kStateVec4f},
        {HV::kDetailBandTextureSlotState, 4 * types, ZDraw::kStateInt},
        {HV::kDetailTextureExtentState, HV::PlanetDetailSettings::kMaxTextureSlots, ZDraw::kStateVec4f},
        {HV::kDetailKindOneConstraintState, types, ZDraw::kStateVec4f},
        {HV::kDetailKindTwoConstraintState, types, ZDraw::kStateVec4f},
        {HV::kDetailConstraintMaskState, types, ZDraw::kStateInt},
        {HV::kDetailFallbackTypeState, 9 * types, ZDraw::kStateInt},
    };
    for (const auto& state : declared)
        for (uint32_t index = 0; index < state.count; ++index) {
            // The first failure ends the whole run and goes back to the caller; states declared
            // before it stay declared.
            const ZUtils::Result result = device->declareUserState(state.id, index, state.type, "detail");
            if (ZUtils::failed(result))
                return result;
        }
    return ZUtils::kSuccess;
}

} // namespace PlanetTest
