/*
 * Before a phase draws, the body is asked for its render planet, which applies its own draw
 * states; without one, nothing is applied.
 */
#include "JovianRendererImpl.h"
#include "zio/StoredVersion.h"

namespace HV {

void JovianRendererImpl::beforePhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile)
{
    ZUtils::Ptr<Planet> renderPlanet;
    if (ZUtils::succeeded(mBody->getRenderPlanet(renderPlanet.put())) && renderPlanet)
        renderPlanet->applyRenderStates(device, context, profile);
}

} // namespace HV
