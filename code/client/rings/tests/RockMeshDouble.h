// A rock mesh for the rock field's tests: mesh data with a box of the size given that
// records, at each draw, the device states the rock shader reads.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zscenerenderablestest/InertMeshData.h"

namespace RingsTest {

struct RockDraw {
    int32_t seed = 0;
    int32_t instances = 0;
    int32_t radial = 0;
    int32_t vertical = 0;
    int32_t along = 0;
    ZMath::Matrix4f world;
};

class RockMeshDouble final : public ZSceneRenderablesTest::InertMeshData {
public:
    explicit RockMeshDouble(float size) : mBox(0.0f, 0.0f, 0.0f, size, size, size) {}

    std::vector<RockDraw> draws;

    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override
    {
        box = mBox;
        return ZUtils::kSuccess;
    }

private:
    ZMath::Box3f mBox;
};

} // namespace RingsTest
