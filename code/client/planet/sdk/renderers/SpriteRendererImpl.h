// The sprite renderer: a model of two triangles made for each sprite.
#pragma once

#include "planet/SpriteRenderer.h"
#include "zutils/Implement.h"

namespace HV {

class SpriteRendererImpl final : public ZUtils::Implement<SpriteRenderer> {
public:
    ZUtils::Result render(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                          ZDraw::Renderer* renderer) override;
};

} // namespace HV
