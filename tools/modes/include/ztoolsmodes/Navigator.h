// The viewer's free-flying camera rig ("CNavigator"): a transform node moved and
// turned by the first 17 viewer actions of an input mapping, read each update. It
// moves along its own forward and side axes and the fixed up axis, turns by separate
// pitch, yaw and roll angles, and offers its world matrix as kAttrWorldMatrix.
//
//     ZUtils::Ptr<ZScene::Navigator> navigator(ZScene::kNavigatorClass);
//     navigator->setSpeed(3.0f);
//     navigator->setInputMapping(mapping);   // bound again at the next update
//     zone->addTransientNode(navigator.get());
//     camera->setInput(ZScene::kAttrWorldMatrix, 0, navigator.get(), ZScene::kAttrWorldMatrix, 0);
#pragma once

#include "zinput/Device.h"
#include "zscene/Transform.h"

namespace ZScene {

class Navigator : public Transform {
public:
    Z_INTERFACE(Navigator, Transform, "{9AD4DEC3-4C68-11DE-9F46-001BFC65C205}");

    virtual ZUtils::Result setSpeed(float speed) = 0;
    virtual float getSpeed() = 0;
    virtual ZUtils::Result setInputMapping(ZInput::InputMapping* mapping) = 0;
    // The mapping with a reference; null when none is set.
    virtual ZUtils::Result getInputMapping(ZInput::InputMapping** out) = 0;
};

inline constexpr ZUtils::UUID kNavigatorClass = ZUtils::UUID::literal("{9AD4DEC4-4C68-11DE-9F46-001BFC65C205}");

// The viewer's actions, in their fixed order: the navigator reads the first
// kNavigatorActionCount, the viewer mode the rest.
inline constexpr const char* kViewerActions[] = {"MoveXPositive",
                                                 "MoveXNegative",
                                                 "MoveYPositive",
                                                 "MoveYNegative",
                                                 "MoveZPositive",
                                                 "MoveZNegative",
                                                 "RotXPositive",
                                                 "RotXNegative",
                                                 "RotYPositive",
                                                 "RotYNegative",
                                                 "RotZPositive",
                                                 "RotZNegative",
                                                 "RotXCentre",
                                                 "RotYCentre",
                                                 "RotZCentre",
                                                 "IncreaseSpeed",
                                                 "DecreaseSpeed",
                                                 "IncreaseAnimationSpeed",
                                                 "DecreaseAnimationSpeed",
                                                 "ToggleLight",
                                                 "ToggleVolume",
                                                 "PlayAllAnimations",
                                                 "PauseClock",
                                                 "DumpMemory",
                                                 "ShaderRebuild",
                                                 "NextZone",
                                                 "Quit"};
inline constexpr uint32_t kViewerActionCount = 27;
inline constexpr uint32_t kNavigatorActionCount = 17;

} // namespace ZScene
