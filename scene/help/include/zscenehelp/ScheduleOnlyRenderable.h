// ScheduleOnlyRenderable<Impl>: the render operation of a renderable that never queues
// itself. Its scheduleRender queues its parts (mesh datas, children, inner layers), each
// drawn by itself, or nothing at all, so render has nothing of its own to draw:
//
//     class GroupImpl final : public ScheduleOnlyRenderable<ZUtils::ImplementAggregatable<
//                                 ZScene::Container, ZRender::Renderable, ...>> {
//     public:
//         using ScheduleOnlyRenderable::ScheduleOnlyRenderable;
//         ZUtils::Result scheduleRender(...) override;  // queues the children
//     };
//
// `Impl` lists ZRender::Renderable among its interfaces.
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"

namespace ZScene {

template <class Impl>
class ScheduleOnlyRenderable : public Impl {
public:
    using Impl::Impl;

    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
};

} // namespace ZScene
