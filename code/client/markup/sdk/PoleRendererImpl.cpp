/*
 * Draws each registered pole with one shared unit cylinder, placed by a world matrix computed from
 * its two end transforms. The ends and the fade are read afresh at each draw, so a pole follows
 * moving transforms without being registered again. World matrix and direction go to the device,
 * the emissive colour to the shader, and all three must be set before renderModel.
 */
#include "PoleRendererImpl.h"

#include <math.h>

#include "MarkupModels.h"
#include "planet/FixedSymbols.h"

namespace HV {

namespace {

ZMath::Vec3<float> normalised(const ZMath::Vec3<float>& v)
{
    ZMath::Vec3<float> out;
    ZMath::normalize(out, v);
    return out;
}

// A unit vector at right angles to the unit vector d: from the unit axis least
// aligned with d (the earlier axis on a tie).
ZMath::Vec3<float> perpendicularTo(const ZMath::Vec3<float>& d)
{
    const ZMath::Vec3<float> axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float alignment[] = {fabsf(d.x), fabsf(d.y), fabsf(d.z)};
    size_t least = 0;
    for (size_t i = 1; i < 3; ++i) {
        if (alignment[i] < alignment[least])
            least = i;
    }
    // The least aligned axis is never parallel to d, so the first cross product cannot vanish. For
    // d = (0, 1, 0) the x axis is chosen: d × x = (0, 0, -1), and crossing that with d gives (1,
    // 0, 0).
    return normalised(ZMath::cross(normalised(ZMath::cross(d, axes[least])), d));
}

} // namespace

PoleRendererImpl::PoleRendererImpl() : MarkupDrawer(kPoleShaderClass) {}

ZMath::Matrix4f PoleRendererImpl::poleMatrix(const ZMath::Vec3<float>& start, const ZMath::Vec3<float>& end)
{
    const ZMath::Vec3<float> d = normalised(end - start);
    const float length = ZMath::distance(start, end);
    ZMath::Matrix4f scale = ZMath::Matrix4f::identity;
    // Only y is scaled, so the radius stays 1 whatever the length.
    scale.applyScale(ZMath::Vec3<float>(1.0f, length, 1.0f));
    ZMath::Matrix4f place = ZMath::Matrix4f::identity;
    place.setRotation(perpendicularTo(d), d);
    place.setPosition(start);
    ZMath::Matrix4f world;
    // Scale comes first, while the pole still lies along its own y; after the turn it would
    // stretch along the world's y instead.
    world.product(scale, place);
    return world;
}

ZUtils::Result PoleRendererImpl::addPole(PoleData* pole)
{
    // The list keeps a reference, so pole data lives at least as long as this drawer.
    mPoles.emplace_back(pole);
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ZDraw::Model> PoleRendererImpl::buildModel(ZDraw::Renderer* device)
{
    return makeModel(device, unitPole());
}

void PoleRendererImpl::drawItems(ZDraw::Renderer* device, ZDraw::Shader* shader, ZDraw::Model* model)
{
    for (const ZUtils::Ptr<PoleData>& pole : mPoles) {
        const float fade = pole->getFade();
        ZUtils::Ptr<ZScene::Transform> start;
        ZUtils::Ptr<ZScene::Transform> end;
        pole->getStartTransform(start.put());
        pole->getEndTransform(end.put());
        ZMath::Matrix4f startWorld;
        ZMath::Matrix4f endWorld;
        if (fade == 0.0f || !start || !end || !ZScene::worldMatrixOf(start.get(), startWorld) ||
            !ZScene::worldMatrixOf(end.get(), endWorld))
            continue;
        const ZMath::Vec3<float> a = startWorld.position();
        const ZMath::Vec3<float> b = endWorld.position();
        // Coincident ends have no direction to normalise, which poleMatrix requires.
        if (a.x == b.x && a.y == b.y && a.z == b.z)
            continue;
        device->setState(ZDraw::StateWorldMatrix, 0, poleMatrix(a, b));
        const ZMath::Vec3<float> d = normalised(b - a);
        // Ends at (0, 0, 0) and (0, 3, 4) give (0, 0.6, 0.8, 5).
        device->setState(kPoleDirectionState, 0, ZMath::Vec4f(d, ZMath::distance(a, b)));
        shader->setState(ZDraw::StateEmissiveColor, 0, emissiveAt(fade));
        shader->renderModel(model, 0);
    }
}

} // namespace HV
