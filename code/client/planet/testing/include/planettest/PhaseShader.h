#pragma once
// A render-layer shader for renderer tests: it draws in the phases the test gives with
// a draw shader of the test's (one standard shader of the device for PhaseShader), and
// notes the phases begun and ended.
#include <stdint.h>

#include <utility>
#include <vector>

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zrender/Shader.h"
#include "zutils/Implement.h"

namespace PlanetTest {

// Draws in `phases` (no phase collector at all without phases) with the draw shader it
// is given (none when `noDrawShader`), and notes the phases begun and ended.
template <class DrawShader>
class PhaseShaderOver : public ZUtils::Implement<ZRender::Shader> {
public:
    explicit PhaseShaderOver(ZUtils::Ptr<DrawShader> shader) : drawShader(std::move(shader)) {}

    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override
    {
        if (phases.empty())
            return ZUtils::kSuccess;
        if (!*collector)
            *collector = ZRender::CPhaseCollector().detach();
        return (*collector)->add(uint32_t(phases.size()), phases.data());
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t phase,
                              ZDraw::Shader** out, ZUtils::Unknown** state, bool& rebuilt) override
    {
        begun.push_back(phase);
        *out = noDrawShader ? nullptr : ZUtils::Ptr<ZDraw::Shader>(drawShader.get()).detach();
        *state = nullptr;
        rebuilt = false;
        return ZUtils::kSuccess;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t phase,
                            ZUtils::Unknown*) override
    {
        ended.push_back(phase);
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }

    std::vector<uint32_t> phases;
    bool noDrawShader = false;
    ZUtils::Ptr<DrawShader> drawShader;
    std::vector<uint32_t> begun, ended;
};

// The same over one standard shader of the device.
class PhaseShader final : public PhaseShaderOver<ZDraw::Shader> {
public:
    explicit PhaseShader(ZDraw::Renderer* device) : PhaseShaderOver(standardShader(device)) {}

private:
    static ZUtils::Ptr<ZDraw::Shader> standardShader(ZDraw::Renderer* device)
    {
        ZUtils::Ptr<ZDraw::Shader> shader;
        device->createShader(ZDraw::StandardShader::kIID, shader.putVoid());
        return shader;
    }
};

} // namespace PlanetTest
