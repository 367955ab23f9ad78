/*
 * Reads a transform's world matrix through its attribute provider; if a step fails or gives
 * nothing, it returns false and leaves `out` unchanged.
 */
#include "MarkupDrawer.h"

namespace HV {

bool worldMatrixOf(ZScene::Transform* transform, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> world;
    if (ZUtils::failed(provider.query(transform)) ||
        ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put())) || !world ||
        !world->getMatrix4f())
        return false;
    out = *world->getMatrix4f();
    return true;
}

} // namespace HV
