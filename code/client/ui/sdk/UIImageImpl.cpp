/*
 * Draws a picture or a plain coloured rectangle, with an optional second picture for when the
 * pointer is over the control. The setters and the pointer handlers change the state that
 * createDrawBlock reads. A new picture or a hover change releases the current draw block first,
 * since that block was built from the old texture.
 */
#include "UIImageImpl.h"

#include "UIPictures.h"

namespace HV {

namespace {

// A picture stretched over the control must not bleed in from its opposite edge.
ZUtils::Ptr<ZRender::Texture> loadClampedPicture(const char* name)
{
    ZUtils::Ptr<ZRender::Texture> texture = loadUIPicture(name);
    if (texture)
        texture->setWrap(0, 0);
    return texture;
}

} // namespace

UIImageImpl::UIImageImpl()
{
    mSize = ZMath::Vec2<float>(25.0f, 25.0f);
}

ZUtils::Result UIImageImpl::setImage(const char* name)
{
    releaseDrawBlock();
    // A null name is stored as an empty string, so the lookup and getImage both work on a real
    // string.
    mImageName = ZUtils::String(name ? name : "");
    mImage = loadClampedPicture(mImageName.utf8());
    return ZUtils::kSuccess;
}

ZUtils::Result UIImageImpl::setHoverImage(const char* name)
{
    releaseDrawBlock();
    mHoverImageName = ZUtils::String(name ? name : "");
    mHoverImage = loadClampedPicture(mHoverImageName.utf8());
    return ZUtils::kSuccess;
}

ZUtils::Result UIImageImpl::getTextureRect(ZMath::Box2f& out)
{
    out = mTextureRect;
    return ZUtils::kSuccess;
}

ZUtils::Result UIImageImpl::getColor(ZMath::Vec4f& out)
{
    out = mColour;
    return ZUtils::kSuccess;
}

ZUtils::Result UIImageImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    // The flag alone is not enough: if setHoverImage names a missing picture while the pointer is
    // over the control, the flag stays set and the normal picture is drawn.
    ZRender::Texture* texture = mShowingHover && mHoverImage ? mHoverImage.get() : mImage.get();
    const ZMath::Box2f box(0.0f, 0.0f, mSize.x, mSize.y);
    if (texture)
        block->addTexturedRect(box, mTextureRect, mColour, texture);
    else
        block->addRect(box, mColour);
    *out = block.detach();
    return ZUtils::kSuccess;
}

void UIImageImpl::firePointerEntered(const ZMath::Vec2<float>& point)
{
    // Without a hover picture the drawing does not depend on the pointer, so the block is kept.
    if (mHoverImage) {
        releaseDrawBlock();
        mShowingHover = true;
    }
    UIControlBaseExt<UIImage>::firePointerEntered(point);
}

void UIImageImpl::firePointerLeft(const ZMath::Vec2<float>& point)
{
    if (mHoverImage) {
        releaseDrawBlock();
        mShowingHover = false;
    }
    UIControlBaseExt<UIImage>::firePointerLeft(point);
}

void UIImageImpl::declareAttributes()
{
    declareUIntAttribute(&mAction, UIAttrAction, 0);
    UIControlBaseExt<UIImage>::declareAttributes();
}

} // namespace HV
