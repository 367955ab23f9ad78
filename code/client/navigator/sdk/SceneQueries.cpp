#include "SceneQueries.h"

#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace HV {

bool worldMatrixOf(ZUtils::Unknown* node, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (!node || ZUtils::failed(provider.query(node)) ||
        ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, attribute.put())) || !attribute)
        return false;
    const ZMath::Matrix4f* matrix = attribute->getMatrix4f();
    if (!matrix)
        return false;
    out = *matrix;
    return true;
}

bool worldPositionOf(ZUtils::Unknown* node, ZMath::Vec3<float>& out)
{
    ZMath::Matrix4f matrix;
    if (!worldMatrixOf(node, matrix))
        return false;
    out = matrix[3].xyz();
    return true;
}

} // namespace HV
