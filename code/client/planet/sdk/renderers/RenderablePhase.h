// Draws in the first of a shader's renderable phases that it takes part in, as the
// generators of maps drawn with one screen-filling quad do:
//
//     return HV::drawInFirstPhase(shader, context, device, profile, [&](ZDraw::Shader* parameters) {
//         ... set the parameters' states and samplers, draw ...;
//         return result;
//     });
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zutils/Ptr.h"

namespace HV {

// kFailure when the shader takes part in none of its phases; a failure of the shader is
// returned as it is.
inline ZUtils::Result beginFirstPhase(ZRender::Shader* shader, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                      ZRender::ShaderProfile* profile, uint32_t& phase, ZDraw::Shader** parameters,
                                      ZUtils::Unknown** phaseState)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    ZUtils::Result result = shader->getPhases(context, device, profile, phases.put());
    if (ZUtils::failed(result))
        return result;
    while (phases && phases->next(1, &phase, nullptr) == ZUtils::kSuccess) {
        bool rebuilt = false;
        result = shader->beginPhase(context, device, profile, phase, parameters, phaseState, rebuilt);
        if (result != ZUtils::kFalse)
            return result;
    }
    return ZUtils::kFailure;
}

// Begins the shader's first phase, hands its parameters to `draw` (a callable taking
// ZDraw::Shader* and returning ZUtils::Result) and ends the phase. The failure of
// beginFirstPhase, else what `draw` returns.
template <typename Draw>
ZUtils::Result drawInFirstPhase(ZRender::Shader* shader, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZRender::ShaderProfile* profile, Draw&& draw)
{
    uint32_t phase = 0;
    ZUtils::Ptr<ZDraw::Shader> parameters;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    ZUtils::Result result =
        beginFirstPhase(shader, context, device, profile, phase, parameters.put(), phaseState.put());
    if (ZUtils::failed(result))
        return result;
    result = draw(parameters.get());
    shader->endPhase(context, device, profile, phase, phaseState.get());
    return result;
}

} // namespace HV
