/*
 * Draws the registered hoops one after another with a single shared tube model, setting each
 * hoop's matrix, colour and points on the device just before its draw. MarkupDrawer::render calls
 * buildModel when the device has changed, then drawItems between the shader's begin and end of
 * phase.
 */
#include "HoopRendererImpl.h"

#include "MarkupModels.h"
#include "planet/FixedSymbols.h"

namespace HV {

HoopRendererImpl::HoopRendererImpl() : MarkupDrawer(kHoopShaderClass) {}

ZUtils::Result HoopRendererImpl::addHoop(HoopData* hoop)
{
    mHoops.emplace_back(hoop);
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ZDraw::Model> HoopRendererImpl::buildModel(ZDraw::Renderer* device)
{
    return makeModel(device, hoopTube());
}

void HoopRendererImpl::drawItems(ZDraw::Renderer* device, ZDraw::Shader* shader, ZDraw::Model* model)
{
    device->setState(kHoopThicknessState, 0, mThickness);
    for (const ZUtils::Ptr<HoopData>& hoop : mHoops) {
        const float fade = hoop->getFade();
        ZUtils::Ptr<ZScene::Transform> transform;
        hoop->getTransform(transform.put());
        ZMath::Matrix4f world;
        // The null test must come before the matrix is read from the transform.
        if (fade == 0.0f || !transform || !ZScene::worldMatrixOf(transform.get(), world))
            continue;
        device->setState(ZDraw::StateWorldMatrix, 0, world);
        // A fade of 0.5 gives white at an opacity of 0.05.
        shader->setState(ZDraw::StateEmissiveColor, 0, emissiveAt(fade));
        ZMath::Vec3<float> point;
        for (uint32_t i = 0; i < 8; ++i) {
            hoop->getPoint(i, point);
            device->setState(kHoopControlPointState, i, ZMath::Vec4f(point, 0.0f));
        }
        // Point 0 is sent twice: in the indexed state above and alone here.
        hoop->getPoint(0, point);
        device->setState(kHoopFirstPointState, 0, ZMath::Vec4f(point, 0.0f));
        hoop->getCentre(point);
        device->setState(kHoopCentreState, 0, ZMath::Vec4f(point, 0.0f));
        device->setState(ZDraw::StateUserBool, 0, hoop->getShaderFlag());
        shader->renderModel(model, 0);
    }
}

} // namespace HV
