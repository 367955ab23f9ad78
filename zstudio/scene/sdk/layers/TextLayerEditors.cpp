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

ZUtils::Ptr<Icon> textIcon(const char* key, const char* const (&picture)[16])
{
    return registerPictureIcon(key, picture, "  c None\n# c #303838\n. c #F8F8F0\n");
}

// Sizes and distances in the screen's virtual coordinates: none below 0.
ZUtils::Ptr<ControlDesc> distanceDesc(const char* key, const char* label, const char* tip)
{
    return ZUtils::Ptr<ControlDesc>(createFloatValueDesc(key, label, tip, nullptr, 1, 0.0f, 3.4028235e38f, 1.0f).get());
}

using FontCreator = ObjectValueCreatorBase<ZScene::CFont>;

// The font row, whose chooser also offers a new font made by the creator.
ZUtils::Ptr<ControlDesc> fontDesc(const char* key, FontCreator* creator)
{
    return withCreator(makeObjectValueDesc({key, "Font", "The font that the text is drawn in", nullptr},
                                           ZScene::Font::kIID, 1, true, true),
                       creator);
}

uint32_t justificationOf(ZUtils::Unknown*, TextLayer* layer)
{
    return layer->getJustification();
}

// A number beyond the three justifications is refused by the layer.
ZUtils::Result setJustification(ZUtils::Unknown*, TextLayer* layer, uint32_t justification)
{
    return justification > TextLayer::Centered ? ZUtils::kInvalidData
                                               : layer->setJustification(static_cast<uint8_t>(justification));
}

class StatsLayerHandlerImpl final : public PageHandler<StatsLayer> {
public:
    StatsLayerHandlerImpl()
    {
        setName("StatsLayer");
        setDescription("A 2D Layer displaying runtime statistics");
        setIcon(textIcon("zstudio:scene:statslayer", kStatsLayerPicture).get());
        addUUID(StatsLayer::kIID);
        addUUID(ZScene::CStatsLayer::kCLSID);
        mPage.setGroup(createPageDesc("StatsLayer", "StatsLayer properties", "<H3>StatsLayer Properties</H3><P></P>"));
        mPage.addRow(fontDesc(kStatsLayerFontKey, mCreator.get()),
                     bindValue<NCPtrFnValueImpl<StatsLayer, ZScene::Font>>(&StatsLayer::getFont, &StatsLayer::setFont));
        mPage.addRow(distanceDesc(kStatsLayerSizeKey, "Size",
                                  "The height of a single character in the screen's virtual coordinate system"),
                     bindValue<FnValueImpl<StatsLayer, float>>(&StatsLayer::getPointSize, &StatsLayer::setPointSize));
        mPage.addRow(
            distanceDesc(kStatsLayerLineSpacingKey, "Line Spacing",
                         "The vertical space between lines in the screen's virtual coordinate system"),
            bindValue<FnValueImpl<StatsLayer, float>>(&StatsLayer::getLineSpacing, &StatsLayer::setLineSpacing));
        mPage.addRow(distanceDesc(kStatsLayerMarginKey, "Margin",
                                  "The space between the text and the edge of the layer in the screen's virtual "
                                  "coordinate system"),
                     bindValue<FnValueImpl<StatsLayer, float>>(&StatsLayer::getMargin, &StatsLayer::setMargin));
        mPage.addRow(
            makeColourValueDesc({kStatsLayerColorKey, "Text Color", "The color that the text is drawn in", nullptr}, 1),
            bindValue<RefFnValueImpl<StatsLayer, ZMath::Vec4f>>(&StatsLayer::getColor, &StatsLayer::setColor));
    }

private:
    ZUtils::Ptr<FontCreator> mCreator = ZUtils::make<FontCreator>();
};

class TextLayerHandlerImpl final : public PageHandler<TextLayer> {
public:
    TextLayerHandlerImpl()
    {
        setName("TextLayer");
        setDescription("A 2D Layer displaying text");
        setIcon(textIcon("zstudio:scene:textlayer", kTextLayerPicture).get());
        addUUID(TextLayer::kIID);
        addUUID(ZScene::CTextLayer::kCLSID);
        mPage.setGroup(createPageDesc("TextLayer", "TextLayer properties", nullptr));
        mPage.addRow(makeTextValueDesc({kTextLayerTextKey, "Text", "The contents of the text layer", nullptr}, 1),
                     bindValue<FnValueImpl<TextLayer, const char*>>(&TextLayer::getText, &TextLayer::setText));
        mPage.addRow(fontDesc(kTextLayerFontKey, mCreator.get()),
                     bindValue<NCPtrFnValueImpl<TextLayer, ZScene::Font>>(&TextLayer::getFont, &TextLayer::setFont));
        mPage.addRow(distanceDesc(kTextLayerSizeKey, "Size",
                                  "The height of a single character in the screen's virtual coordinate system"),
                     bindValue<FnValueImpl<TextLayer, float>>(&TextLayer::getPointSize, &TextLayer::setPointSize));
        mPage.addRow(distanceDesc(kTextLayerLineSpacingKey, "Line Spacing",
                                  "The vertical space between lines in the screen's virtual coordinate system"),
                     bindValue<FnValueImpl<TextLayer, float>>(&TextLayer::getLineSpacing, &TextLayer::setLineSpacing));
        mPage.addRow(distanceDesc(kTextLayerMarginKey, "Margin",
                                  "The space between the text and the edge of the layer in the screen's virtual "
                                  "coordinate system"),
                     bindValue<FnValueImpl<TextLayer, float>>(&TextLayer::getMargin, &TextLayer::setMargin));
        mPage.addRow(
            makeChoiceValueDesc({kTextLayerJustificationKey, "Justification",
                                 "How the text is horizontally aligned and spaced", nullptr},
                                1, {"Left Aligned", "Right Aligned", "Centered"}),
            bindValue<AdaptArgFnValueImpl<TextLayer, uint32_t, ZUtils::Unknown*>>(&justificationOf, &setJustification));
        mPage.addRow(
            makeColourValueDesc({kTextLayerColorKey, "Text Color", "The color that the text is drawn in", nullptr}, 1),
            bindValue<RefFnValueImpl<TextLayer, ZMath::Vec4f>>(&TextLayer::getColor, &TextLayer::setColor));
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
    ZUtils::Ptr<FontCreator> mCreator = ZUtils::make<FontCreator>();
};

const SceneEditorClasses<StatsLayerHandlerImpl, BasedInterfaceDesc<StatsLayer, ZScene::Layer>,
                         SceneClassDescOf<ZScene::CStatsLayer>>
    sStatsLayerClasses(kStatsLayerHandlerClass, StatsLayer::kIID, "ZScene::StatsLayer", ZScene::CStatsLayer::kCLSID,
                       "ZScene::CStatsLayer", "zsscene");
const SceneEditorClasses<TextLayerHandlerImpl, BasedInterfaceDesc<TextLayer, ZScene::Layer>,
                         SceneClassDescOf<ZScene::CTextLayer>>
    sTextLayerClasses(kTextLayerHandlerClass, TextLayer::kIID, "ZScene::TextLayer", ZScene::CTextLayer::kCLSID,
                      "ZScene::CTextLayer", "zsscene");

} // namespace

} // namespace ZStudio
