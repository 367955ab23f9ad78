// The editor objects of the text layer and the statistics layer
// (zsscene/LayerEditors.h).
#include <string>

#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/Layer.h"
#include "zscenerenderables/StatsLayer.h"
#include "zscenerenderables/TextLayer.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/LayerEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::StatsLayer;
using ZScene::TextLayer;

// A page of text lines.
constexpr const char* kTextLayerPicture[] = {
    "                ", " ############## ", " #............# ", " #.##.###.##..# ",
    " #............# ", " #.####.##.##.# ", " #............# ", " #.###.####...# ",
    " #............# ", " #.##.###.###.# ", " #............# ", " #.####.##....# ",
    " #............# ", " ############## ", "                ", "                ",
};
// A column of bars.
constexpr const char* kStatsLayerPicture[] = {
    "                ", " ############## ", " #............# ", " #.######.....# ",
    " #............# ", " #.##########.# ", " #............# ", " #.####.......# ",
    " #............# ", " #.########...# ", " #............# ", " #.##.........# ",
    " #............# ", " ############## ", "                ", "                ",
};

// This palette knows a blank, '#' and '.', so both pictures keep to those three characters. As
// with the layer icons, the array reference demands exactly sixteen rows.
ZUtils::Ptr<Icon> textIcon(const char* key, const char* const (&picture)[16])
{
    return registerPictureIcon(key, picture, "  c None\n# c #303838\n. c #F8F8F0\n");
}

using FontCreator = ObjectValueCreatorBase<ZScene::CFont>;

// The font row, whose chooser also offers a new font made by the creator.
ZUtils::Ptr<ControlDesc> fontDesc(const char* key, FontCreator* creator)
{
    return withCreator(makeObjectValueDesc({key, "Font", "The font that the text is drawn in", nullptr},
                                           ZScene::Font::kIID, 1, true, true),
                       creator);
}

// The keys of the rows that the text layer and the statistics layer share.
struct TextRowKeys {
    // Callers fill this by position, and the four keys have the same type, so two keys in the
    // wrong order would compile and attach a row to the wrong key.
    const char* font;
    const char* size;
    const char* lineSpacing;
    const char* margin;
};

// How a text-drawing layer L sets its text: the font (a new one offered by the
// creator), then its size, line spacing and margin in the screen's virtual coordinates.
template <class L>
void addTextRows(ValueGroupTable& page, const TextRowKeys& keys, FontCreator* creator)
{
    // The accessors are named through L, so a layer type fits if it has getFont, getPointSize,
    // getLineSpacing, getMargin and their setters under exactly these names; a missing one shows
    // up when the template is instantiated. The font needs no adapter functions, since the layer's
    // own members are bound directly.
    page.addRow(fontDesc(keys.font, creator), bindValue<NCPtrFnValueImpl<L, ZScene::Font>>(&L::getFont, &L::setFont));
    // The row is labelled "Size", but the layer's property behind it is its point size. This row,
    // the line spacing and the margin use the description for non-negative numbers.
    page.addRow(createNonNegativeValueDesc(keys.size, "Size",
                                           "The height of a single character in the screen's virtual coordinate system",
                                           nullptr),
                bindValue<FnValueImpl<L, float>>(&L::getPointSize, &L::setPointSize));
    page.addRow(createNonNegativeValueDesc(keys.lineSpacing, "Line Spacing",
                                           "The vertical space between lines in the screen's virtual coordinate system",
                                           nullptr),
                bindValue<FnValueImpl<L, float>>(&L::getLineSpacing, &L::setLineSpacing));
    page.addRow(createNonNegativeValueDesc(keys.margin, "Margin",
                                           "The space between the text and the edge of the layer in the screen's "
                                           "virtual coordinate system",
                                           nullptr),
                bindValue<FnValueImpl<L, float>>(&L::getMargin, &L::setMargin));
}

// The colour the layer L draws its text in.
template <class L>
void addTextColourRow(ValueGroupTable& page, const char* key)
{
    // Kept apart from addTextRows because the two pages place it differently: the statistics layer
    // has the colour right after the margin, while the text layer puts the justification between
    // them.
    page.addRow(createColorValueDesc({key, "Text Color", "The color that the text is drawn in", nullptr}, 1),
                bindValue<RefFnValueImpl<L, ZMath::Vec4f>>(&L::getColor, &L::setColor));
}

// The row works with a uint32_t although the layer's setter takes a uint8_t, so the number is
// widened here and narrowed again, after a check, in setJustification.
uint32_t justificationOf(ZUtils::Unknown*, TextLayer* layer)
{
    return layer->getJustification();
}

// A number beyond the three justifications is refused by the layer.
ZUtils::Result setJustification(ZUtils::Unknown*, TextLayer* layer, uint32_t justification)
{
    // The comparison must come before the cast. A value of 256 would turn into 0 as a uint8_t and
    // pass for a valid justification; tested first, it returns kInvalidData and the layer is left
    // untouched.
    return justification > TextLayer::Centered ? ZUtils::kInvalidData
                                               : layer->setJustification(static_cast<uint8_t>(justification));
}

// Edits the statistics layer with five rows: the four shared text rows and the colour. There is no
// row for the contents, because the layer displays runtime statistics instead of a text entered by
// the user.
class StatsLayerHandlerImpl final : public PageHandler<StatsLayer> {
public:
    StatsLayerHandlerImpl()
    {
        describe("StatsLayer", "A 2D Layer displaying runtime statistics",
                 textIcon("zstudio:scene:statslayer", kStatsLayerPicture).get(),
                 {StatsLayer::kIID, ZScene::CStatsLayer::kCLSID});
        mPage.setGroup(createPageDesc("StatsLayer", "StatsLayer properties", "<H3>StatsLayer Properties</H3><P></P>",
                                      "zstudio/scene/statslayer"));
        // The layer type has to be spelled out, as it appears in no function argument and cannot
        // be deduced. The keys follow the order of TextRowKeys.
        addTextRows<StatsLayer>(
            mPage, {kStatsLayerFontKey, kStatsLayerSizeKey, kStatsLayerLineSpacingKey, kStatsLayerMarginKey},
            mCreator.get());
        addTextColourRow<StatsLayer>(mPage, kStatsLayerColorKey);
    }

private:
    // Held by the handler because the font row receives just a bare pointer to it. As a member
    // initialiser it is made before the constructor's body adds that row.
    ZUtils::Ptr<FontCreator> mCreator = ZUtils::make<FontCreator>();
};

// Edits the text layer with nine rows: the text, the four shared rows, the justification, the
// colour and two flags. The order of the calls in the constructor is the order of the rows on the
// page, which is why the shared rows come from helpers that can be called in between.
class TextLayerHandlerImpl final : public PageHandler<TextLayer> {
public:
    TextLayerHandlerImpl()
    {
        describe("TextLayer", "A 2D Layer displaying text",
                 textIcon("zstudio:scene:textlayer", kTextLayerPicture).get(),
                 {TextLayer::kIID, ZScene::CTextLayer::kCLSID});
        mPage.setGroup(createPageDesc("TextLayer", "TextLayer properties", nullptr, "zstudio/scene/textlayer"));
        mPage.addRow(makeTextValueDesc({kTextLayerTextKey, "Text", "The contents of the text layer", nullptr}, 1),
                     bindValue<FnValueImpl<TextLayer, const char*>>(&TextLayer::getText, &TextLayer::setText));
        addTextRows<TextLayer>(mPage,
                               {kTextLayerFontKey, kTextLayerSizeKey, kTextLayerLineSpacingKey, kTextLayerMarginKey},
                               mCreator.get());
        // The labels stand in the order of the layer's justification numbers, with Centered last
        // here and as the upper limit in setJustification. A further choice would need a label at
        // the end and a higher limit there, or writing it would be refused.
        mPage.addRow(
            createChoiceValueDesc({kTextLayerJustificationKey, "Justification",
                                   "How the text is horizontally aligned and spaced", nullptr},
                                  1, {"Left Aligned", "Right Aligned", "Centered"}),
            bindValue<AdaptArgFnValueImpl<TextLayer, uint32_t, ZUtils::Unknown*>>(&justificationOf, &setJustification));
        addTextColourRow<TextLayer>(mPage, kTextLayerColorKey);
        // This flag and the next are plain bool properties whose members already have the shape
        // FnValueImpl binds, so they need no adapter functions like those of the justification.
        mPage.addRow(
            makePlainValueDesc({kTextLayerIntersectableKey, "Intersectable",
                                "When checked rays will intersect with the layer", nullptr},
                               0),
            bindValue<FnValueImpl<TextLayer, bool>>(&TextLayer::isIntersectable, &TextLayer::setIntersectable));
        mPage.addRow(
            makePlainValueDesc({kTextLayerCameraAlignedKey, "Camera Aligned", "Indicate if the layer is camera aligned",
                                "<H3>Camera-aligned</H3><P>When this flag is checked and the layer is in a "
                                "3D scene then it will always be facing the camera.</P>"},
                               0),
            bindValue<FnValueImpl<TextLayer, bool>>(&TextLayer::isCameraAligned, &TextLayer::setCameraAligned));
    }

private:
    // A creator separate from the statistics layer's, so neither handler depends on the other's
    // lifetime.
    ZUtils::Ptr<FontCreator> mCreator = ZUtils::make<FontCreator>();
};

using StatsLayerSceneInterfaceDescBase = BasedInterfaceDesc<StatsLayer, ZScene::Layer>;
using CStatsLayerSceneClassDescBase = SceneClassDescOf<ZScene::CStatsLayer>;
// Registers handler, interface description and class description together, with ids and names in
// that same order. The interface description names ZScene::Layer as the base, as the text layer's
// does below.
const SceneEditorClasses<StatsLayerHandlerImpl, StatsLayerSceneInterfaceDescBase, CStatsLayerSceneClassDescBase>
    sStatsLayerClasses(kStatsLayerHandlerClass, StatsLayer::kIID, "ZScene::StatsLayer", ZScene::CStatsLayer::kCLSID,
                       "ZScene::CStatsLayer", "zsscene");
using TextLayerSceneInterfaceDescBase = BasedInterfaceDesc<TextLayer, ZScene::Layer>;
using CTextLayerSceneClassDescBase = SceneClassDescOf<ZScene::CTextLayer>;
// Being static, this object does its registration when the plugin's globals are constructed;
// nothing else in the code here refers to it by name.
const SceneEditorClasses<TextLayerHandlerImpl, TextLayerSceneInterfaceDescBase, CTextLayerSceneClassDescBase>
    sTextLayerClasses(kTextLayerHandlerClass, TextLayer::kIID, "ZScene::TextLayer", ZScene::CTextLayer::kCLSID,
                      "ZScene::CTextLayer", "zsscene");

} // namespace

} // namespace ZStudio
