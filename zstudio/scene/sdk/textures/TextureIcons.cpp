#include "TextureIcons.h"

#include "zsframework/HandlerHelpers.h"

namespace ZStudio {

namespace {

// A dark frame with a picture drawn into it and a pen at its corner.
constexpr const char* kRenderPicture[] = {
    "                ", " ############## ", " #............# ", " #..oo........# ",
    " #.oooo..xx...# ", " #..oo..xxxx..# ", " #.....xxxxxx.# ", " #....xxxxxxxx# ",
    " #...xxxxxxxxx# ", " #............# ", " ##########p### ", "           pp   ",
    "            pp  ", "             p  ", "                ", "                ",
};

ZUtils::Ptr<Icon> sRenderTargetIcon;
ZUtils::Ptr<Icon> sRenderTextureIcon;

ZUtils::Ptr<Icon> heldIcon(ZUtils::Ptr<Icon>& held, const char* key)
{
    if (!held)
        held = registerIcon(key, renderPictureXpm(1).c_str(), renderPictureXpm(2).c_str());
    return held;
}

} // namespace

std::string renderPictureXpm(int scale)
{
    return pictureXpm(kRenderPicture, "  c None\n# c #303840\n. c #E0E8F0\no c #F0C020\nx c #3C8C4C\np c #B04040\n", 6,
                      scale);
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
