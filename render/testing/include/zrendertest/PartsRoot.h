#pragma once
// A frame's root for drawing tests: it schedules the renderables it was given, in
// order, as the frame's parts (it does not hold them); its answer is the first failure
// among theirs.
#include <utility>
#include <vector>

#include "zrender/Renderable.h"
#include "zutils/Implement.h"

namespace ZRenderTest {

class PartsRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit PartsRoot(ZRender::Renderable* part) : mParts{part} {}
    explicit PartsRoot(std::vector<ZRender::Renderable*> parts) : mParts(std::move(parts)) {}

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override
    {
        ZUtils::Result answer = ZUtils::kSuccess;
        for (ZRender::Renderable* part : mParts) {
            const ZUtils::Result result = part->scheduleRender(context, device, profile, nullptr, flags);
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

private:
    std::vector<ZRender::Renderable*> mParts;
};

} // namespace ZRenderTest
