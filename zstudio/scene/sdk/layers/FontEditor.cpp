// The editor objects of the font (zsscene/LayerEditors.h): its page of names, metrics
// and texture with the glyph preview (FontPreview.h) below them.
#include <string>

#include "EntryControlPageHandler.h"
#include "FontPreview.h"
#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Font.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsscene/LayerEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Font;

// A capital A.
constexpr const char* kFontPicture[] = {
    "                ", "       ##       ", "      ####      ", "      #  #      ",
    "     ##  ##     ", "     #    #     ", "    ##    ##    ", "    ########    ",
    "   ##########   ", "   ##      ##   ", "  ##        ##  ", "  ##        ##  ",
    " ####      #### ", "                ", "                ", "                ",
};
// One palette line for each character used in the picture: a blank is transparent, # is black. A
// new character in the picture needs its own line here.
constexpr const char* kFontColours = "  c None\n# c #000000\n";

// Heights in the font's units, 0 to 1000.
ZUtils::Ptr<ControlDesc> heightDesc(const char* key, const char* label, const char* tip, const char* help)
{
    // The temporary returned by createFloatValueDesc lives until the end of this statement, long
    // enough for the ControlDesc pointer to be built from its raw pointer.
    return ZUtils::Ptr<ControlDesc>(createFloatValueDesc(key, label, tip, help, 1, 0.0f, 1000.0f, 1.0f).get());
}

// The page: the font's values, then its preview (a row without a label).
class FontHandlerImpl final : public EntryControlPageHandler<Font, FontRenderHandlerImpl> {
public:
    // The base class constructor has already made the preview's description when this body runs,
    // so the body only describes the type and fills the table. createControls appends the preview
    // after the rows.
    FontHandlerImpl() : EntryControlPageHandler("")
    {
        describe("Font", "Font definition for use with TextLayers.",
                 registerPictureIcon("zstudio:scene:font", kFontPicture, kFontColours).get(),
                 {Font::kIID, ZScene::CFont::kCLSID});
        mPage.setGroup(createPageDesc("Font", nullptr, nullptr, "zstudio/scene/font"));
        // Each row pairs a description with a getter and setter of Font, so the two member
        // functions must concern the same property as the key and label.
        mPage.addRow(makeTextValueDesc({kFontFamilyKey, "Family", "Family name of the font",
                                        "<H3>Family</H3><P>Name of the font's family, e.g. Times Roman</P>"},
                                       0),
                     bindValue<FnValueImpl<Font, const char*>>(&Font::getFamilyName, &Font::setFamilyName));
        mPage.addRow(makeTextValueDesc({kFontStyleKey, "Style", "Style name of the font",
                                        "<H3>Style</H3><P>Name of the font's style, e.g. Italic</P>"},
                                       0),
                     bindValue<FnValueImpl<Font, const char*>>(&Font::getStyleName, &Font::setStyleName));
        mPage.addRow(heightDesc(kFontAscenderKey, "Ascend height", "Maximum height above the baseline.",
                                "<H3>Ascend height</H3><P>The maximum height above the baseline of any glyph in "
                                "the font.</P>"),
                     bindValue<FnValueImpl<Font, float>>(&Font::getAscender, &Font::setAscender));
        // The range starts at 0 here too, so the depth below the baseline is entered as a positive
        // number.
        mPage.addRow(heightDesc(kFontDescenderKey, "Descend height", "Maximum height below the baseline.",
                                "<H3>Descend height</H3><P>The maximum height below the baseline of any glyph in "
                                "the font.</P>"),
                     bindValue<FnValueImpl<Font, float>>(&Font::getDescender, &Font::setDescender));
        // The preview divides its character size by this height to scale glyph advances: at size
        // 32 a height of 64 gives 0.5, so an advance of 40 takes 20. A height of 0 is allowed, and
        // the preview then uses a scale of 1.
        mPage.addRow(heightDesc(kFontHeightKey, "Font height", "The height of one line of text in the font", nullptr),
                     bindValue<FnValueImpl<Font, float>>(&Font::getHeight, &Font::setHeight));
        // The row is limited to objects of the Texture interface. A font without a texture is
        // still previewed: its level counts as 0, which stops the preview's periodic texture
        // check.
        mPage.addRow(makeObjectValueDesc(
                         {kFontTextureKey, "Texture", "The texture containing the bitmap image of the font", nullptr},
                         ZRender::Texture::kIID, 1, true, true),
                     bindValue<NCPtrFnValueImpl<Font, ZRender::Texture>>(&Font::getTexture, &Font::setTexture));
    }
};

// Constructed during static initialization, this object ties the handler to the Font interface and
// the CFont class. The ids and names are passed in pairs, so a changed id needs its name changed
// with it.
const SceneEditorClasses<FontHandlerImpl, SceneInterfaceDescOf<Font>, SceneClassDescOf<ZScene::CFont>> sFontClasses(
    kFontHandlerClass, Font::kIID, "ZScene::Font", ZScene::CFont::kCLSID, "ZScene::CFont", "zsscene");

} // namespace

} // namespace ZStudio
