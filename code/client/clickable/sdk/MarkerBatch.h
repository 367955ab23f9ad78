// The markers' balls of one pass, drawn together. Each marker queued in a pass of a
// render context joins that pass here; the first of them to draw (the nearest, as the
// markers draw in phases by depth) draws every ball of the pass as one model of quads,
// nearest first, and the others then draw nothing. Each quad faces the eye and the
// marker shader makes the ball of it pixel by pixel, so that a ball costs two triangles
// however small it shows. The markers share one batch, made by the first of them and
// gone with the last.
//
//     std::shared_ptr<MarkerBatch> batch = MarkerBatch::shared();
//     batch->join(context, marker, phase);                   // scheduling
//     std::vector<MarkerImpl*> pass = batch->take(context);  // drawing: empty but once
//     batch->draw(device, drawShader, balls);
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zmath/Vector.h"
#include "zrender/RenderContext.h"

namespace HV {

class MarkerImpl;

// One ball as the marker shader draws it: everything in view space.
struct MarkerBall {
    ZMath::Vec3<float> centre;
    float radius = 0.0f;
    float fade = 0.0f;
    ZMath::Vec3<float> diffuse;
    ZMath::Vec3<float> ambient;
    // Unit, or zero without a light source.
    ZMath::Vec3<float> toLight;
};

class MarkerBatch {
public:
    // The batch the living markers share.
    static std::shared_ptr<MarkerBatch> shared();

    // Adds the marker to the context's pass being scheduled; a pass already drawn, or
    // one the marker is in already, starts again.
    void join(ZRender::RenderContext* context, MarkerImpl* marker, uint32_t phase);
    // The pass's markers by phase (equal phases in the order they joined) for the
    // first of them to draw; empty when the pass was taken already or has none.
    std::vector<MarkerImpl*> take(ZRender::RenderContext* context);
    // Drops the marker from every pass (it is going away).
    void forget(MarkerImpl* marker);
    // Draws the balls with the draw shader as one model; the model is made again for
    // another device, for more balls, and after the device lost it.
    ZUtils::Result draw(ZDraw::Renderer* device, ZDraw::Shader* shader, const std::vector<MarkerBall>& balls);

private:
    struct Member {
        uint32_t phase;
        MarkerImpl* marker;
    };
    struct Pass {
        std::vector<Member> members;
        bool taken = false;
    };

    bool buildModel(ZDraw::Renderer* device, uint32_t capacity);
    bool fill(const std::vector<MarkerBall>& balls);

    std::map<ZRender::RenderContext*, Pass> mPasses;
    ZUtils::Ptr<ZDraw::Model> mModel;
    ZUtils::Ptr<ZDraw::VertexArray> mVertices;
    uint32_t mCapacity = 0;
};

} // namespace HV
