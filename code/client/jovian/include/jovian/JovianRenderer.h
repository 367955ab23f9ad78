// The jovian renderer: the chunk renderer of a jovian's render planet. It draws the
// planet's visible chunks with the near shader (the renderer's source) when the
// jovian says the camera is near, otherwise with the simple one; the jovian sets the
// surface values and the render planet its own draw states first.
#pragma once

#include "jovian/Jovian.h"
#include "planet/PlanetParts.h"
#include "zrender/Shader.h"
#include "zutils/UUID.h"

namespace HV {

class JovianRenderer : public Renderer {
public:
    Z_INTERFACE(JovianRenderer, Renderer, "{10C97DB7-4363-11E1-B251-90FBA6984601}");

    // The jovian (not held); the first one given stays. 0.
    virtual ZUtils::Result setJovian(Jovian* jovian) = 0;
    // With a reference. 0.
    virtual ZUtils::Result getJovian(Jovian** out) = 0;
    // The far shader; marks the renderer modified when it changes. 0.
    virtual ZUtils::Result setSimpleShader(ZRender::Shader* shader) = 0;
    // With a reference; null when none is held. 0.
    virtual ZUtils::Result getSimpleShader(ZRender::Shader** out) = 0;
};

inline constexpr ZUtils::UUID kJovianRendererClass = ZUtils::UUID::literal("{10C97DB8-4363-11E1-B251-90FBA6984601}");

} // namespace HV
