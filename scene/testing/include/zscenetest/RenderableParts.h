// A test root for a render context that schedules each of its parts in order, as a
// group node would, passing on the profile, extra and flags it is given.
//
//     auto scene = ZUtils::make<ZSceneTest::Parts>();
//     scene->parts = {first.get(), second.get()};
//     context->render(scene.get());
#pragma once

#include <stdint.h>

#include <vector>

#include "zrender/RenderContext.h"
#include "zutils/Implement.h"

namespace ZSceneTest {

class Parts final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        for (ZRender::Renderable* part : parts)
            part->scheduleRender(context, device, profile, extra, flags);
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    std::vector<ZRender::Renderable*> parts;
};

} // namespace ZSceneTest
