#pragma once
// A frame's root for drawing tests: it schedules the renderables it was given, in
// order, as the frame's parts (it does not hold them), passing on the extra and the
// flags it is given; its answer is the first failure among theirs.
//
//     auto root = ZUtils::make<ZRenderTest::PartsRoot>();
//     root->parts = {first.get(), second.get()};
//     context->render(root.get());
#include <utility>
#include <vector>

#include "zrender/Renderable.h"
#include "zutils/Implement.h"

namespace ZRenderTest {

class PartsRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    PartsRoot() = default;
    explicit PartsRoot(ZRender::Renderable* part) : parts{part} {}
    explicit PartsRoot(std::vector<ZRender::Renderable*> list) : parts(std::move(list)) {}

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        ZUtils::Result answer = ZUtils::kSuccess;
        for (ZRender::Renderable* part : parts) {
            const ZUtils::Result result = part->scheduleRender(context, device, profile, extra, flags);
            if (ZUtils::failed(result) && ZUtils::succeeded(answer))
                answer = result;
        }
        return answer;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    std::vector<ZRender::Renderable*> parts;
};

} // namespace ZRenderTest
