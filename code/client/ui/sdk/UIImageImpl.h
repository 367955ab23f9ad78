// The image control: its picture (or, while the pointer is over it and one was found,
// its hover picture) stretched over the control, or a rectangle of its colour.
#pragma once

#include "uihelp/UIControlBaseExt.h"
#include "uihelp/UIImage.h"
#include "zrender/Texture.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace HV {

class UIImageImpl final : public UIControlBaseExt<UIImage> {
public:
    UIImageImpl();

    ZUtils::Result setImage(const char* name) override;
    const char* getImage() override { return mImageName.utf8(); }
    ZUtils::Result setHoverImage(const char* name) override;
    const char* getHoverImage() override { return mHoverImageName.utf8(); }
    ZUtils::Result setTextureRect(const ZMath::Box2f& rectangle) override
    {
        return ZUtils::setMember(mTextureRect, rectangle);
    }
    ZUtils::Result getTextureRect(ZMath::Box2f& out) override;
    ZUtils::Result setColor(const ZMath::Vec4f& colour) override { return ZUtils::setMember(mColour, colour); }
    ZUtils::Result getColor(ZMath::Vec4f& out) override;

    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
    void firePointerEntered(const ZMath::Vec2<float>& point) override;
    void firePointerLeft(const ZMath::Vec2<float>& point) override;

protected:
    void declareAttributes() override;

private:
    uint32_t mAction = 0;
    ZUtils::String mImageName;
    ZUtils::Ptr<ZRender::Texture> mImage;
    ZUtils::String mHoverImageName;
    ZUtils::Ptr<ZRender::Texture> mHoverImage;
    bool mShowingHover = false;
    ZMath::Vec4f mColour{1.0f, 1.0f, 1.0f, 1.0f};
    ZMath::Box2f mTextureRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace HV
