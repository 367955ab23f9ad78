// The sprite renderer: one quad of two triangles kept for the device of the last
// draw; its corners are written again only when the rectangles change. A draw that
// answers that the device lost the quad makes a new one and draws once more. The
// quad is drawn without back-face culling, and the device's culling is as it was
// afterwards.
#pragma once

#include "planet/SpriteRenderer.h"
#include "zdraw/Geometry.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class SpriteRendererImpl final : public ZUtils::Implement<SpriteRenderer> {
public:
    ZUtils::Result render(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                          ZDraw::Renderer* renderer) override;

private:
    // The quad for the device, with the rectangles' corners written.
    ZUtils::Result prepareQuad(const float position[4], const float texture[4], ZDraw::Renderer* renderer);
    void dropQuad();
    // Draws the quad, made again once when the device lost it.
    ZUtils::Result drawQuad(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                            ZDraw::Renderer* renderer);

    ZUtils::Ptr<ZDraw::VertexArray> mVertices;
    ZUtils::Ptr<ZDraw::Model> mQuad;
    // The device the quad was made on (not held: the quad holds it).
    ZDraw::Renderer* mQuadDevice = nullptr;
    float mPosition[4] = {};
    float mTexture[4] = {};
};

} // namespace HV
