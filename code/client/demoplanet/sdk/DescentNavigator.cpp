#include "demoplanet/DescentNavigator.h"

#include <math.h>

#include <algorithm>

#include "zscene/Node.h"

namespace DemoPlanet {

DescentNavigator::DescentNavigator(float radius) : mRadius(radius)
{
    mCamera->setInput(ZScene::kAttrWorldMatrix, 0, mPlace.get(), ZScene::kAttrWorldMatrix, 0);
    moveTo(0.0f);
}

void DescentNavigator::moveTo(float progress)
{
    // Equal steps of the logarithm of the height: the descent slows as the ground nears.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float highest = (kOrbit - 1.0f) * mRadius, lowest = kLowest * mRadius;
    mHeight = highest * powf(lowest / highest, t);
    mPlace->setPosition(mTurn.direction() * -(mRadius + mHeight));
    // Looking at the centre from orbit; near the ground the view turns up towards the
    // horizon.
    const float tilt = kLastTilt * t * t * t;
    ZMath::Quat4f orientation = mTurn;
    orientation *= ZMath::Quat4f(-sinf(tilt / 2.0f), 0.0f, 0.0f, cosf(tilt / 2.0f));
    mPlace->setOrientation(orientation);
    // The far plane lies beyond the horizon and the planet's far side.
    mCamera->setFrontClip(std::max(mHeight * 0.05f, 1.0e-3f * mRadius));
    mCamera->setBackClip(mRadius + mHeight + mRadius);
    ZUtils::Ptr<ZScene::Node> node;
    node.query(mPlace.get());
    ZScene::UpdateState state;
    if (node)
        node->update(nullptr, state, 0);
}

ZUtils::Result DescentNavigator::getCamera(ZScene::Camera** out)
{
    *out = mCamera.get();
    mCamera->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DescentNavigator::getCurrentClickable(HV::Clickable** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

} // namespace DemoPlanet
