#pragma once
// A shader for drawing tests: the device's standard shader, unlit, both faces, without
// depth test, in the simple-lighting phase alone (the vertex colours, or the material's
// colour where the mesh gives one).
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zrender/RenderPhases.h"
#include "zrender/Shader.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRenderTest {

class UnlitShader final : public ZUtils::Implement<ZRender::Shader> {
public:
    explicit UnlitShader(ZDraw::Renderer* device)
    {
        void* made = nullptr;
        if (ZUtils::failed(device->createShader(ZDraw::StandardShader::kIID, &made)))
            return;
        mDrawShader.attach(static_cast<ZDraw::Shader*>(static_cast<ZDraw::StandardShader*>(made)));
        mDrawShader->setState(ZDraw::StateLighting, 0, false);
        mDrawShader->setState(ZDraw::StateCullBackFacing, 0, false);
        mDrawShader->setState(ZDraw::StateDepthTest, 0, false);
    }
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override
    {
        if (!*collector)
            *collector = ZUtils::CUInt32Collector().detach();
        return (*collector)->add(1, &ZRender::kPhaseSimpleLighting);
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** state, bool& rebuilt) override
    {
        *state = nullptr;
        rebuilt = false;
        *drawShader = ZUtils::Ptr<ZDraw::Shader>(mDrawShader).detach();
        return *drawShader ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }
    // Whether the device made the standard shader.
    bool ready() const { return bool(mDrawShader); }

private:
    ZUtils::Ptr<ZDraw::Shader> mDrawShader;
};

} // namespace ZRenderTest
