// The window: a container with a framed translucent body, a centred title in a title
// bar that drags the window, and a close button that hides it.
#pragma once

#include "uihelp/UIControlContainerBaseExt.h"
#include "uihelp/UIPanel.h"
#include "zrender/Texture.h"
#include "zutils/String.h"

namespace HV {

class UIWindowImpl final : public UIControlContainerBaseExt<UIWindow> {
public:
    using Vec2 = ZMath::Vec2<float>;

    UIWindowImpl();

    ZUtils::Result setTitle(const char* utf8) override;
    const char* getTitle() override { return mTitle.utf8(); }

    ZUtils::Result loadImages() override;
    ZUtils::Result getMargins(float (&margins)[4]) override;
    bool pointerPressed(const Vec2& point, int32_t button) override;
    bool pointerReleased(const Vec2& point, int32_t button) override;
    ZUtils::Result pointerMoved(const Vec2& previous, const Vec2& current) override;
    bool pointerClicked(const Vec2& point, int32_t button) override;
    void updateBounds() override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;

    // In control coordinates.
    const ZMath::Box2f& closeRect() const { return mCloseRect; }
    bool isDragging() const { return mDragging; }

private:
    ZUtils::String mTitle;
    float mTitleBarHeight = 30.0f;
    bool mDragging = false;
    ZUtils::Ptr<ZRender::Texture> mCloseImage;
    ZMath::Box2f mCloseRect{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace HV
