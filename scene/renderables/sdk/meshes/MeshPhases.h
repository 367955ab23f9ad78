// What mesh data and the shader override share: queueing a part into every phase of
// its shader with the sort keys of mesh drawing, and the per-context shader states.
#pragma once

#include <stdint.h>

#include <map>

#include "zdraw/Geometry.h"
#include "zdraw/StateBlock.h"
#include "zmath/Box.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Queues `part` into each phase of `shader`: sort keys carry the shader's sort id in
// their upper half and bits 8 to 23 of the part's address below; in the depth-sort
// phase the upper half holds the depth of `box` (far first). 1 when there is no
// phase; the raised failure without a mesh context.
ZUtils::Result queueMeshPart(ZRender::Renderable* part, ZRender::Shader* shader, const ZMath::Box3f& box,
                             ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                             ZUtils::Unknown* meshContext, uint32_t flags);

// The shader's states for one part, one per mesh context, kept until the part goes.
class MeshShaderStates {
public:
    // The shader's beginPhase with the state stored for the mesh context; a phase
    // with nothing to draw (1) is ended at once.
    ZUtils::Result begin(ZRender::Shader* shader, ZRender::RenderContext* context, ZDraw::Renderer* device,
                         ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext,
                         ZDraw::Shader** drawShader);
    ZUtils::Result end(ZRender::Shader* shader, ZRender::RenderContext* context, ZDraw::Renderer* device,
                       ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext);

private:
    std::map<ZUtils::Unknown*, ZUtils::Ptr<ZUtils::Unknown>> mStates;
};

// Draws `model` with the draw shader, the device-lost error kept quiet.
ZUtils::Result drawMeshModel(ZDraw::Shader* drawShader, ZDraw::Model* model);

} // namespace ZScene
