/*
 * Makes icons over the current camera layer and holds a reference to each in a list whose order
 * decides both the index and which of two overlapping icons is picked.
 */
#include "ClickableIconManagerImpl.h"

namespace HV {

ZUtils::Result ClickableIconManagerImpl::createIcon(Clickable* clickable, ZScene::Container* container)
{
    if (!mCameraLayer)
        return ZUtils::kFailure;
    ZUtils::Ptr<ClickableIcon> icon(CClickableIcon::kCLSID);
    if (!icon)
        return ZUtils::kFailure;
    // The result is not checked: an icon without a picture is still listed and counted, but its
    // hitTest answers false.
    icon->setClickable(clickable);
    icon->setCameraLayer(mCameraLayer.get());
    mIcons.push_back(icon);
    if (container)
        container->addTransientNode(icon.get());
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableIconManagerImpl::getIconAt(uint32_t index, ClickableIcon** out)
{
    *out = nullptr;
    if (index >= mIcons.size())
        return ZUtils::kNoInterface;
    *out = ZUtils::Ptr<ClickableIcon>(mIcons[index]).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableIconManagerImpl::pick(const ZMath::Vec2<float>& point, Clickable** out)
{
    *out = nullptr;
    for (const ZUtils::Ptr<ClickableIcon>& icon : mIcons) {
        ZUtils::Ptr<Clickable> clickable;
        // An icon that is hit but holds no clickable is passed over and the search goes on.
        if (icon->hitTest(point) && ZUtils::succeeded(icon->getClickable(clickable.put())) && clickable) {
            *out = clickable.detach();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

} // namespace HV
