// Clickable icons: a small picture drawn over the 3D view at a clickable's place on the
// screen, chosen by the clickable's class (the stored picture "ui-" and the class's text
// in lower case), fading in and out and hit within 16 pixels of its place. The icon
// manager (a singleton) makes the icons and finds the clickable under a screen point:
//
//     ZUtils::Ptr<HV::ClickableIconManager> icons(HV::CClickableIconManager::kCLSID);
//     icons->setCameraLayer(view);
//     icons->createIcon(clickable, zone);            // into the zone as a transient node
//     icons->getIconAt(0, icon.put()); icon->fadeTo(1.0f, 0.5f);
//     icons->pick(ZMath::Vec2<float>(x, y), picked.put());
#pragma once

#include "navigator/Clickables.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscenerenderables/CameraLayer.h"

namespace HV {

class ClickableIcon : public ZScene::Node {
public:
    Z_INTERFACE(ClickableIcon, ZScene::Node, "{5E7C393C-D94E-11DB-8CE2-00146CE2681C}");

    // Stores the clickable and makes its picture; kFailure without a stored picture of
    // its class or without the screen's scene (the clickable stays stored).
    virtual ZUtils::Result setClickable(Clickable* clickable) = 0;
    virtual ZUtils::Result getClickable(Clickable** out) = 0;
    // The picture draws in the camera layer's phase plus 2, after the view.
    virtual ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) = 0;
    virtual ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) = 0;
    // The picture's opacity; setFade stops a running fade.
    virtual ZUtils::Result setFade(float value) = 0;
    virtual ZUtils::Result fadeTo(float target, float seconds) = 0;
    virtual float getFade() = 0;
    // Whether the point lies less than 16 pixels from the picture's place on both axes.
    virtual bool hitTest(const ZMath::Vec2<float>& point) = 0;
};

class ClickableIconManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClickableIconManager, ZUtils::Unknown, "{6E6B9FF7-CBF7-11DB-8C00-000CF1FF8D88}");

    // The camera layer the icons made afterwards are placed over.
    virtual ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) = 0;
    virtual ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) = 0;
    // kFailure without a camera layer.
    virtual ZUtils::Result createIcon(Clickable* clickable, ZScene::Container* container) = 0;
    virtual uint32_t getIconCount() = 0;
    virtual ZUtils::Result getIconAt(uint32_t index, ClickableIcon** out) = 0;
    // The clickable of the first icon made that the point hits; kFailure for none.
    virtual ZUtils::Result pick(const ZMath::Vec2<float>& point, Clickable** out) = 0;
};

struct CClickableIcon {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{657D219C-D94E-11DB-8CE2-00146CE2681C}");
};
struct CClickableIconManager {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6EA2760D-CBF7-11DB-8C00-000CF1FF8D88}");
};

} // namespace HV
