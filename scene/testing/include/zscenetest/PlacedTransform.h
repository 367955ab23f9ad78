// A scene transform placed for a test: at the position (under the parent when one is
// given), with its world matrix computed; null when the transform class is missing.
//
//     Ptr<ZScene::Transform> body = ZSceneTest::placedAt(Vec3<float>(0.0f, 0.0f, 5.0f));
#pragma once

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zutils/Ptr.h"

namespace ZSceneTest {

inline ZUtils::Ptr<ZScene::Transform> placedAt(const ZMath::Vec3<float>& position, ZScene::Node* parent = nullptr)
{
    ZUtils::Ptr<ZScene::Transform> transform(ZScene::CTransform::kCLSID);
    if (!transform)
        return transform;
    if (parent)
        transform->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
    transform->setPosition(position);
    ZScene::UpdateState placed;
    transform->update(nullptr, placed, 0);
    return transform;
}

} // namespace ZSceneTest
