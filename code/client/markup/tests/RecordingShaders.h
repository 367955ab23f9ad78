// A shader class for the drawer tests: it draws in one phase with a draw shader that
// passes everything to the device's standard shader and records, for each model drawn,
// the states the hoop and pole shaders read.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zrender/Shader.h"
#include "zrender/UndescribedShaderClass.h"
#include "zscenetest/ForwardingShader.h"
#include "zutils/Implement.h"

namespace MarkupTest {

// The states at one draw.
struct Draw {
    ZDraw::Model* model = nullptr;
    ZMath::Vec4f emissive;
    ZMath::Matrix4f world;
    ZMath::Vec4f points[8];
    ZMath::Vec4f firstPoint;
    ZMath::Vec4f centre;
    bool flag = false;
    float shape = 0.0f;
    ZMath::Vec4f poleDirection;
};

class RecordingShader final : public ZSceneTest::ForwardingShader {
public:
    RecordingShader(ZDraw::Renderer* device, std::vector<Draw>* draws);

    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override;
    // Records the draw's states, then draws with the standard shader.
    ZUtils::Result renderModel(ZDraw::Model* model, uint32_t word) override;

    // The states made the shader's own, in order.
    std::vector<uint32_t> ownStates;

private:
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
    std::vector<Draw>* mDraws;
};

// Draws in phase 0x30000 with one recording shader, new on the first phase begun.
class RecordingShaderClass final : public ZRender::UndescribedShaderClass<ZUtils::Implement<ZRender::ShaderClass>> {
public:
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override;
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t,
                              ZDraw::Shader** drawShader, ZUtils::Unknown**, bool& rebuilt) override;
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown*) override
    {
        ++ended;
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }
    ZUtils::Result prepare(ZDraw::Renderer*) override { return ZUtils::kSuccess; }
    bool isSupported(ZDraw::Renderer*) override { return true; }

    std::vector<Draw> draws;
    ZUtils::Ptr<RecordingShader> shader;
    int begun = 0;
    int ended = 0;
};

} // namespace MarkupTest
