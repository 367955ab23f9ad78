/*
 * Two file-wide slots hold the icons, and both accessors reach them through one helper, which
 * registers the picture under the accessor's key only while its slot is empty;
 * registerRenderPictureIcon itself never looks at the slots.
 */
#include "TextureIcons.h"

#include "PictureIcons.h"

namespace ZStudio {

namespace {

// A dark frame with a picture drawn into it and a pen at its corner.
constexpr const char* kRenderPicture[] = {
    "                ", " ############## ", " #............# ", " #..oo........# ",
    " #.oooo..xx...# ", " #..oo..xxxx..# ", " #.....xxxxxx.# ", " #....xxxxxxxx# ",
    " #...xxxxxxxxx# ", " #............# ", " ##########p### ", "           pp   ",
    "            pp  ", "             p  ", "                ", "                ",
};
// Each line colours one character of the picture, so a character newly drawn above needs its line
// here; the space maps to None.
constexpr const char* kRenderColours = "  c None\n# c #303840\n. c #E0E8F0\no c #F0C020\nx c #3C8C4C\np c #B04040\n";

ZUtils::Ptr<Icon> sRenderTargetIcon;
ZUtils::Ptr<Icon> sRenderTextureIcon;

// Takes the slot by reference so that the registered icon lands in the static itself.
ZUtils::Ptr<Icon> heldIcon(ZUtils::Ptr<Icon>& held, const char* key)
{
    if (!held)
        held = registerRenderPictureIcon(key);
    return held;
}

} // namespace

ZUtils::Ptr<Icon> registerRenderPictureIcon(const char* key)
{
    return registerPictureIcon(key, kRenderPicture, kRenderColours);
}

ZUtils::Ptr<Icon> renderTargetIcon()
{
    return heldIcon(sRenderTargetIcon, "zstudio:scene:rendertarget");
}

ZUtils::Ptr<Icon> renderTextureIcon()
{
    return heldIcon(sRenderTextureIcon, "zstudio:scene:rendertexture");
}

} // namespace ZStudio
