// The texture's editor objects: the page "Texture" of the sampling settings every
// texture has (minification and magnification filters, anisotropy, the wrap modes in
// x and y, the border colour) and the interface description of ZRender::Texture. The
// filters and wrap modes are set in pairs, so each row writes its own half with the
// other half as read.
#include <stdint.h>

#include <string>

#include "PictureIcons.h"
#include "zmath/Vec4f.h"
#include "zrender/Texture.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/TextureEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::Texture;

constexpr uint32_t kFilterCount = 6;
constexpr uint32_t kMagnificationCount = 2;
constexpr uint32_t kWrapModeCount = 4;
constexpr uint32_t kLeastAnisotropy = 1;
constexpr uint32_t kMostAnisotropy = 16;

// A checkered square.
constexpr const char* kTexturePicture[] = {
    "                ", " ############## ", " #xxxx....xxxx# ", " #xxxx....xxxx# ",
    " #xxxx....xxxx# ", " #xxxx....xxxx# ", " #....xxxx....# ", " #....xxxx....# ",
    " #....xxxx....# ", " #....xxxx....# ", " #xxxx....xxxx# ", " #xxxx....xxxx# ",
    " #xxxx....xxxx# ", " ############## ", "                ", "                ",
};
constexpr const char* kTextureColours = "  c None\n# c #303030\n. c #F0E8D0\nx c #C06030\n";

// Which half of a pair a row shows.
enum Half : int { kFirst = 0, kSecond = 1 };

uint32_t getFilter(int half, Texture* texture)
{
    uint32_t minification = 0, magnification = 0;
    texture->getFilter(minification, magnification);
    return half == kFirst ? minification : magnification;
}

// A filter that is not among the row's choices is refused.
ZUtils::Result setFilter(int half, Texture* texture, uint32_t filter)
{
    if (filter >= (half == kFirst ? kFilterCount : kMagnificationCount))
        return ZUtils::kInvalidData;
    uint32_t minification = 0, magnification = 0;
    texture->getFilter(minification, magnification);
    return half == kFirst ? texture->setFilter(filter, magnification) : texture->setFilter(minification, filter);
}

uint32_t getWrap(int half, Texture* texture)
{
    uint32_t x = 0, y = 0;
    texture->getWrap(x, y);
    return half == kFirst ? x : y;
}

ZUtils::Result setWrap(int half, Texture* texture, uint32_t mode)
{
    if (mode >= kWrapModeCount)
        return ZUtils::kInvalidData;
    uint32_t x = 0, y = 0;
    texture->getWrap(x, y);
    return half == kFirst ? texture->setWrap(mode, y) : texture->setWrap(x, mode);
}

uint32_t getAnisotropy(int, Texture* texture)
{
    return texture->getAnisotropy();
}

// Anisotropy outside 1 to 16 is refused.
ZUtils::Result setAnisotropy(int, Texture* texture, uint32_t anisotropy)
{
    if (anisotropy < kLeastAnisotropy || anisotropy > kMostAnisotropy)
        return ZUtils::kInvalidData;
    return texture->setAnisotropy(anisotropy);
}

using TextureNumberValue = AdaptArgFnValueImpl<Texture, uint32_t, int>;
using TextureNumberAccess = ArgumentAccess<Texture, uint32_t, int>;

ZUtils::Ptr<ControlDesc> makeWrapModeDesc(const char* key, const char* title)
{
    return createChoiceValueDesc({key, title, "The wrap mode used to interpret texture coordinates", nullptr}, 0,
                                 {"Clamp To Edge", "Clamp To Border", "Repeat", "Mirror"});
}

class TextureHandlerImpl final : public SceneHandlerBase<> {
public:
    TextureHandlerImpl()
    {
        describe("Texture", "An image supplying surface detail to an object",
                 registerPictureIcon("zstudio:scene:texture", kTexturePicture, kTextureColours).get(), {Texture::kIID});
        mPage.setGroup(createPageDesc("Texture", nullptr, nullptr, "zstudio/scene/texture"));
        mPage.addRow(
            createChoiceValueDesc({kTextureMinificationKey, "Minification", "The minification filter", nullptr}, 0,
                                  {"Nearest", "Linear", "NearestMipmapNearest", "LinearMipmapNearest",
                                   "NearestMipmapLinear", "LinearMipmapLinear"}),
            bindValue<TextureNumberValue>(&getFilter, &setFilter, TextureNumberAccess{kFirst}));
        mPage.addRow(
            createChoiceValueDesc({kTextureMagnificationKey, "Magnification", "The magnification filter", nullptr}, 0,
                                  {"Nearest", "Linear"}),
            bindValue<TextureNumberValue>(&getFilter, &setFilter, TextureNumberAccess{kSecond}));
        mPage.addRow(
            makeUIntValueDesc({kTextureAnisotropyKey, "Anisotropy", "The amount of anisotropic filtering", nullptr}, 1,
                              kLeastAnisotropy, kMostAnisotropy, 1),
            bindValue<TextureNumberValue>(&getAnisotropy, &setAnisotropy, TextureNumberAccess{0}));
        mPage.addRow(makeWrapModeDesc(kTextureWrapModeXKey, "Wrap Mode - X"),
                     bindValue<TextureNumberValue>(&getWrap, &setWrap, TextureNumberAccess{kFirst}));
        mPage.addRow(makeWrapModeDesc(kTextureWrapModeYKey, "Wrap Mode - Y"),
                     bindValue<TextureNumberValue>(&getWrap, &setWrap, TextureNumberAccess{kSecond}));
        mPage.addRow(
            createColorValueDesc({kTextureBorderColorKey, "Border Color", "The texture border color", nullptr}, 1),
            bindValue<RefFnValueImpl<Texture, ZMath::Vec4f>>(&Texture::getBorderColor, &Texture::setBorderColor));
    }

    // Every texture's group, whatever id it is asked for: the handler serves the
    // texture interface only.
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return mPage.build(Texture::kIID, object, page);
    }

private:
    ValueGroupTable mPage;
};

const PluginSingleton<TextureHandlerImpl> sTextureHandler(kTextureHandlerClass, "ZStudio::TextureHandlerImpl",
                                                          "TextureHandler", "zsscene");
using TextureSceneInterfaceDescBase = SceneInterfaceDescOf<Texture>;
const SceneDescClass<TextureSceneInterfaceDescBase> sTextureInterfaceDesc(Texture::kIID, "ZRender::Texture", "zsscene");

} // namespace

} // namespace ZStudio
