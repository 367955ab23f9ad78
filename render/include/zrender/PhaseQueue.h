// Queueing a renderable into the phases its shader draws in, as most renderables do in
// their scheduleRender: once per phase, sort key 0, with `extra` handed back to its
// render and `clipping` as queueRenderable takes it.
//
//     return ZRender::queueInShaderPhases(mShader.get(), context, device, profile, this, extra,
//                                         static_cast<uint8_t>(flags));
#pragma once

#include <stdint.h>

#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace ZRender {

// Every phase `phases` gives (none without a collector).
inline void queueInPhases(RenderContext* context, Renderable* renderable, ZUtils::UInt32Collector* phases,
                          ZUtils::Unknown* extra, uint8_t clipping)
{
    ZUtils::forEachItem(phases,
                        [&](uint32_t phase) { context->queueRenderable(renderable, phase, 0, extra, clipping, 0); });
}

// The shader's phases (`profile` handed to getPhases); the shader's failure, 1 when it
// gives no phases, else 0.
inline ZUtils::Result queueInShaderPhases(Shader* shader, RenderContext* context, ZDraw::Renderer* device,
                                          ZUtils::Unknown* profile, Renderable* renderable, ZUtils::Unknown* extra,
                                          uint8_t clipping)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    const ZUtils::Result result = shader->getPhases(context, device, profile, phases.put());
    if (ZUtils::failed(result))
        return result;
    if (!phases)
        return ZUtils::kFalse;
    queueInPhases(context, renderable, phases.get(), extra, clipping);
    return ZUtils::kSuccess;
}

} // namespace ZRender
