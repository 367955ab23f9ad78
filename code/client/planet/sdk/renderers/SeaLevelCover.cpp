#include "SeaLevelCover.h"

#include "ProfileSwitch.h"
#include "misc/HVRenderHelper.h"
#include "planet/FixedSymbols.h"
#include "planet/OceanRenderer.h"
#include "zrender/Shader.h"
#include "zutils/Ptr.h"

namespace HV {

std::optional<float> seaLevelCover(Planet* planet, ZRender::ShaderProfile* profile)
{
    if (!planet)
        return std::nullopt;
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<OceanRenderer> sea;
    if (ZUtils::failed(planet->findGlobalRenderer(OceanRenderer::kIID, found.put())) || !found ||
        ZUtils::failed(sea.query(found.get())) || !sea || !sea->isEnabled())
        return std::nullopt;
    // The sea draws for the main profile only, and there not when its switch is off or
    // it has no shader to draw with.
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (!helper || !helper->isMainProfile(profile) || !profileSwitch(profile, kOceanDrawnVariable, true))
        return std::nullopt;
    ZUtils::Ptr<ZRender::Shader> shader;
    sea->getSource(shader.put());
    float lowest = 0.0f, highest = 0.0f;
    if (!shader || ZUtils::failed(planet->getScaledDisplacementRange(&lowest, &highest)))
        return std::nullopt;
    return lowest + (highest - lowest) * planet->getBaseRadius() - planet->getInitialRadius();
}

} // namespace HV
