// The navigator: binding the actions, applying them, and each update's movement,
// turning and matrices.
#include "NavigatorImpl.h"

#include <math.h>

#include <algorithm>
#include <iterator>

#include "SpeedSteps.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

constexpr float kShortestFrame = 0.016f;
constexpr float kHalfPi = 1.5707964f;
const ZMath::Vec3<float> kXAxis(1.0f, 0.0f, 0.0f);
const ZMath::Vec3<float> kYAxis(0.0f, 1.0f, 0.0f);
const ZMath::Vec3<float> kZAxis(0.0f, 0.0f, 1.0f);

// A press sets the axis input; a release clears it only when it still holds the
// press's value, so of two opposite keys the last pressed wins.
void steer(float& axis, float value, bool pressed)
{
    if (pressed)
        axis = value;
    else if (axis == value)
        axis = 0.0f;
}

} // namespace

NavigatorImpl::NavigatorImpl()
{
    mLocal.setIdentity();
    mWorld.setIdentity();
}

ZUtils::Result NavigatorImpl::setInputMapping(ZInput::InputMapping* mapping)
{
    mMapping = mapping;
    mActionsBound = false;
    return ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::getPosition(ZMath::Vec3<float>& out)
{
    out = mPosition;
    return ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::getOrientation(ZMath::Quat4f& out)
{
    out = ZMath::Quat4f(mLocal, false);
    return ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::getScale(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(1.0f, 1.0f, 1.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::setOrientation(const ZMath::Quat4f& orientation)
{
    ZMath::Matrix4f rotation;
    rotation.setIdentity();
    rotation.setRotation(orientation);
    auto m = [&](int index) { return rotation[unsigned(index / 4)][unsigned(index % 4)]; };
    // Rounding can take the entry a hair past ±1 when looking straight up or down,
    // where asin has no value.
    const float pitch = asinf(std::clamp(-m(9), -1.0f, 1.0f));
    float yaw = 0.0f, roll = 0.0f;
    // Looking straight up or down, yaw and roll turn about the same axis: the whole
    // turn goes to the yaw, with the sign that the general split below gives as the
    // pitch nears the pole.
    if (kHalfPi - pitch - 0.001f < 0.0f) {
        yaw = atan2f(m(4), m(0));
    } else if (pitch + kHalfPi - 0.001f < 0.0f) {
        yaw = -atan2f(m(4), m(0));
    } else {
        yaw = atan2f(m(8), m(10));
        roll = atan2f(m(1), m(5));
    }
    mPitch = ZMath::Quat4f(kXAxis, pitch);
    mYaw = ZMath::Quat4f(kYAxis, yaw);
    mRoll = ZMath::Quat4f(kZAxis, roll);
    return ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::getLocalMatrix(ZMath::Matrix4f& out)
{
    out = mLocal;
    return ZUtils::kSuccess;
}

void NavigatorImpl::declareAttributes()
{
    declareMatrix4fAttribute(&mWorld, kAttrWorldMatrix, 0, true);
}

void NavigatorImpl::bindActions()
{
    mActions.assign(kNavigatorActionCount, ActionSlot{});
    ZUtils::CSymbolManager symbols;
    for (uint32_t index = 0; index < kNavigatorActionCount && mMapping && symbols; ++index)
        mMapping->getAttribute(symbols->intern(kViewerActions[index]), 0, mActions[index].attribute.put());
    mActionsBound = true;
}

void NavigatorImpl::applyAction(uint32_t index, bool pressed)
{
    // The first twelve actions steer six axes, two to an axis: the even one forward, the
    // odd one back.
    float* const steered[] = {&mSide, &mUp, &mForward, &mPitchRate, &mYawRate, &mRollRate};
    if (index < 2 * std::size(steered)) {
        steer(*steered[index / 2], index % 2 == 0 ? 1.0f : -1.0f, pressed);
        return;
    }
    switch (index) {
    case 12:
        if (pressed)
            mPitch.setIdentity();
        break;
    case 14:
        if (pressed)
            mRoll.setIdentity();
        break;
    case 15:
        if (pressed)
            scaleSpeed(1.1f);
        break;
    case 16:
        if (pressed)
            scaleSpeed(0.9f);
        break;
    default:
        break; // RotYCentre is bound but leaves the yaw alone
    }
}

void NavigatorImpl::scaleSpeed(float factor)
{
    mSpeed = steppedSpeed(mSpeed, factor);
    Z_LOG_INFO("navigator", "Speed is now %f", double(mSpeed));
}

void NavigatorImpl::update(UpdateContext* context, UpdateState& state, uint32_t)
{
    state.wantsUpdate = true;
    if (!mActionsBound)
        bindActions();
    if (mMapping)
        mMapping->update();
    for (uint32_t index = 0; index < mActions.size(); ++index) {
        ActionSlot& slot = mActions[index];
        if (!slot.attribute)
            continue;
        const bool pressed = slot.attribute->getBool();
        if (pressed != slot.lastState) {
            slot.lastState = pressed;
            applyAction(index, pressed);
        }
    }
    const float dt = context ? std::max(context->getTimeStep(), kShortestFrame) : kShortestFrame;

    // Along the axes of the matrix as it was before this update; up is always (0, 1, 0).
    if (mForward != 0.0f)
        mPosition = mPosition + mLocal.direction() * (dt * mForward * mSpeed);
    if (mSide != 0.0f)
        mPosition = mPosition + mLocal.side() * (dt * mSide * mSpeed);
    if (mUp != 0.0f)
        mPosition = mPosition + kYAxis * (dt * mUp * mSpeed);

    const float angle = dt * mTurnRate;
    if (mPitchRate != 0.0f)
        mPitch.product(ZMath::Quat4f(kXAxis, angle * mPitchRate));
    if (mYawRate != 0.0f)
        mYaw.product(ZMath::Quat4f(kYAxis, angle * mYawRate));
    if (mRollRate != 0.0f)
        mRoll.product(ZMath::Quat4f(kZAxis, angle * mRollRate));

    ZMath::Matrix4f turned, rolled, pitched;
    turned.set(mYaw, ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f), ZMath::Vec4f(mPosition, 1.0f));
    pitched.setIdentity();
    pitched.setRotation(mPitch);
    rolled.setIdentity();
    rolled.setRotation(mRoll);
    ZMath::Matrix4f rolledPitched;
    rolledPitched.product(rolled, pitched);
    mLocal.product(rolledPitched, turned);
    const ZMath::Matrix4f* parent = mInput.parentMatrix();
    if (parent)
        mWorld.product(mLocal, *parent);
    else
        mWorld = mLocal;
}

} // namespace ZScene
