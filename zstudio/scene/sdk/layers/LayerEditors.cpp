// The editor objects of the layer, the camera layer and the image layer
// (zsscene/LayerEditors.h).
#include <string>

#include "AttrItem.h"
#include "NumericValueDescs.h"
#include "PhaseDesc.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/Shader.h"
#include "zscene/Node.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/ImageLayer.h"
#include "zscenerenderables/Layer.h"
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

using ZScene::CameraLayer;
using ZScene::ImageLayer;
using ZScene::Layer;
using Vec2 = ZMath::Vec2<float>;

// The base id the camera layer's description names: no engine interface carries it.
constexpr ZUtils::UUID kCameraLayerBaseId = ZUtils::UUID::literal("{65F84F8E-F774-11D8-8001-000EA6B57523}");

// A framed rectangle over the picture's lower right: a layer.
constexpr const char* kLayerPicture[] = {
    "                ", " ########       ", " #......#       ", " #......#       ",
    " #......#       ", " #...###########", " #...#ooooooooo#", " #####ooooooooo#",
    "     #ooooooooo#", "     #ooooooooo#", "     #ooooooooo#", "     #ooooooooo#",
    "     ###########", "                ", "                ", "                ",
};
// A layer showing a small camera.
constexpr const char* kCameraLayerPicture[] = {
    "################", "#..............#", "#..............#", "#...###..###...#",
    "#..##########..#", "#..#xxxxxxxx#..#", "#..#xx####x##..#", "#..#xx####xx#..#",
    "#..#xx####x##..#", "#..#xxxxxxxx#..#", "#..##########..#", "#..............#",
    "#..............#", "#..............#", "################", "                ",
};
// A layer showing a hill under a sun.
constexpr const char* kImageLayerPicture[] = {
    "################", "#oooooooooooo**#", "#oooooooooooo**#", "#oooooooooooooo#",
    "#oooooooooooooo#", "#oooo..oooooooo#", "#ooo....ooooooo#", "#oo......oooooo#",
    "#o........oooo.#", "#..........oo..#", "#..............#", "#..............#",
    "#..............#", "#..............#", "################", "                ",
};

// The reference to an array of sixteen makes a picture with a missing or extra row fail to
// compile. The three layer pictures share this one palette, in which a blank is transparent, so a
// new character in a picture needs its own palette entry here.
ZUtils::Ptr<Icon> layerIcon(const char* key, const char* const (&picture)[16])
{
    return registerPictureIcon(key, picture,
                               "  c None\n# c #303838\n. c #70A050\no c #B0D0F0\n* c #F0D020\nx c #505860\n");
}

// The phase and the sort key are set together: writing the phase keeps the key.
uint32_t phaseOf(ZUtils::Unknown*, Layer* layer)
{
    return layer->getPhase();
}

// Layer::setPhase takes both numbers, so the present sort key is read back and passed along: on a
// layer with sort key 7, writing phase 3 calls setPhase(3, 7). The unnamed first parameter is the
// adapter's extra argument and is ignored.
ZUtils::Result setPhaseKeepingKey(ZUtils::Unknown*, Layer* layer, uint32_t phase)
{
    return layer->setPhase(phase, layer->getSortKey());
}

// Reports success whatever getCamera returns, so a layer without a camera reads as a null value
// and not as an error. The pointer is handed on as it comes, with no reference added here.
ZUtils::Result cameraOf(ZUtils::Unknown*, CameraLayer* layer, ZScene::Camera** out)
{
    *out = layer->getCamera();
    return ZUtils::kSuccess;
}

ZUtils::Result setCamera(ZUtils::Unknown*, CameraLayer* layer, ZScene::Camera* camera)
{
    return layer->setCamera(camera);
}

ZUtils::Result shaderOf(ZUtils::Unknown*, ImageLayer* layer, ZRender::Shader** out)
{
    *out = layer->getShader();
    return ZUtils::kSuccess;
}

// The layer's own result goes back to the binding, so a shader the layer refuses shows up as a
// failed write of the row.
ZUtils::Result setShader(ZUtils::Unknown*, ImageLayer* layer, ZRender::Shader* shader)
{
    return layer->setShader(shader);
}

// The corner comes first because it is the argument bound into each row, which lets one pair of
// functions serve four rows. It is not checked here; the rows below pass 0 to 3.
ZUtils::Result cornerColor(uint32_t corner, ImageLayer* layer, ZMath::Vec4f& out)
{
    return layer->getColor(corner, out);
}

ZUtils::Result setCornerColor(uint32_t corner, ImageLayer* layer, const ZMath::Vec4f& colour)
{
    return layer->setColor(corner, colour);
}

ZUtils::Result cornerCoord(uint32_t corner, ImageLayer* layer, Vec2& out)
{
    return layer->getCoord(corner, out);
}

// The coordinate goes to the layer unchanged. Values below 0 or above 1 are meaningful, since they
// tile the texture, so this is no place to clamp them.
ZUtils::Result setCornerCoord(uint32_t corner, ImageLayer* layer, const Vec2& coord)
{
    return layer->setCoord(corner, coord);
}

// Handles what layers have in common, working purely through the Layer interface. Unlike the
// camera and image layer handlers below, it keeps a list of attribute items beside the page, and
// its private addRow fills both together so that each row has a matching item.
class LayerHandlerImpl final : public TablePageHandler<Layer> {
public:
    LayerHandlerImpl()
    {
        // Just the interface id is given, as there is no concrete class to name for a plain layer.
        // The icon pointer is borrowed from a temporary that lasts until the end of this
        // statement.
        describe("Layer", "2D display nodes.", layerIcon("zstudio:scene:layer", kLayerPicture).get(), {Layer::kIID});
        mPage.setGroup(
            createPageDesc("Layer", "Layer properties", "<H3>Layer Properties</H3><P></P>", "zstudio/scene/layer"));
        // One line of the table below: the texts, the attribute id and the accessor pair of a
        // two-component property. The accessors are member function pointers, so a getter or
        // setter of another signature does not compile.
        struct VectorRow {
            ValueTexts texts;
            uint32_t attribute;
            ZUtils::Result (Layer::*get)(Vec2&);
            ZUtils::Result (Layer::*set)(const Vec2&);
        };
        const VectorRow vectors[] = {
            {{kLayerPositionKey, "Position", "The coordinates of the layer within the screen", nullptr},
             ZScene::kAttrPosition,
             &Layer::getPosition,
             &Layer::setPosition},
            {{kLayerExtentKey, "Extent", "The dimensions of the layer", nullptr},
             ZScene::kAttrExtent,
             &Layer::getExtent,
             &Layer::setExtent},
            {{kLayerOriginKey, "Origin", "The location of the layer origin", nullptr},
             ZScene::kAttrOrigin,
             &Layer::getOrigin,
             &Layer::setOrigin},
        };
        // The table's order is the order of the rows and of their attribute items. The first pass,
        // for example, binds getPosition and setPosition and files the item under kAttrPosition;
        // another Vec2 property needs just one more table entry.
        for (const VectorRow& row : vectors)
            addRow(makePlainValueDesc(row.texts, 1), bindValue<RefFnValueImpl<Layer, Vec2>>(row.get, row.set),
                   row.attribute, kVec2Attribute);
        // The description is wrapped again as a ControlDesc pointer, the type addRow takes. The
        // pointer it is taken from is a temporary that lives until the whole call has finished.
        addRow(ZUtils::Ptr<ControlDesc>(createAngleValueDesc(kLayerAngleKey, "Angle",
                                                             "Angle at which the layeris rotated (degrees)", nullptr,
                                                             false)
                                            .get()),
               bindValue<FnValueImpl<Layer, float>>(&Layer::getAngle, &Layer::setAngle), ZScene::kAttrAngle,
               kFloatAttribute);
        // The phase cannot be bound straight to the layer's members as the angle is, because its
        // setter also wants the sort key; the two free functions above bridge that.
        addRow(makePhaseValueDesc(kLayerRenderPhaseKey, "Render Phase",
                                  "Determines the order in which the layers are rendered"),
               bindValue<AdaptArgFnValueImpl<Layer, uint32_t, ZUtils::Unknown*>>(&phaseOf, &setPhaseKeepingKey),
               ZScene::kAttrRenderPhase, kUIntAttribute);
        addRow(makePlainValueDesc({kLayerVisibleKey, "Visible", "Determines layer visibility", nullptr}, 0),
               bindValue<FnValueImpl<Layer, bool>>(&Layer::isVisible, &Layer::setVisible), ZScene::kAttrVisible,
               kBoolAttribute);
    }

private:
    // The row and, right after it, its animatable attribute's item.
    void addRow(ZUtils::Ptr<ControlDesc> description, ValueMaker maker, uint32_t attribute, int32_t type)
    {
        // This has to come before the page row: the item reads the label and the pointer from the
        // description, which is moved away in the next statement. A null description gives an item
        // with an empty label instead of being dereferenced.
        mItems.addItem(
            makeAttrItem(attribute, description ? description->getLabel() : "", description.get(), type).get());
        mPage.addRow(std::move(description), std::move(maker));
    }
};

using CameraCreator = ObjectValueCreatorBase<ZScene::CCamera>;

// Edits what a camera layer adds to a plain layer: its camera and the scaling flag. The rows go
// straight to the page, with no attribute items made for them.
class CameraLayerHandlerImpl final : public PageHandler<CameraLayer> {
public:
    CameraLayerHandlerImpl()
    {
        // Both the interface id and the concrete class id are listed here, where the plain layer's
        // handler lists its interface alone.
        describe("CameraLayer", "A 2D Layer displaying an image rendered from a Camera",
                 layerIcon("zstudio:scene:cameralayer", kCameraLayerPicture).get(),
                 {CameraLayer::kIID, ZScene::CCameraLayer::kCLSID});
        mPage.setGroup(createPageDesc("CameraLayer", "CameraLayer properties", "<H3>CameraLayer Properties</H3><P></P>",
                                      "zstudio/scene/cameralayer"));
        // The creator is lent to the row as a bare pointer. It is ready at this point because
        // member initialisers run before the constructor's body, and the member holds it for as
        // long as the handler lives.
        mPage.addRow(
            withCreator(makeObjectValueDesc({kCameraLayerCameraKey, "Camera",
                                             "The Camera this layer uses to render the scene", nullptr},
                                            ZScene::Camera::kIID, 1, true, true),
                        mCreator.get()),
            bindValue<AdaptPtrFnValueImpl<CameraLayer, ZScene::Camera, ZUtils::Unknown*>>(&cameraOf, &setCamera));
        mPage.addRow(makePlainValueDesc({kCameraLayerUniformScalingKey, "UniformScaling",
                                         "Is the camera view scaled for a layer with non-square dimensions so as to "
                                         "appear uniformly scaled in both directions",
                                         nullptr},
                                        0),
                     bindValue<FnValueImpl<CameraLayer, bool>>(&CameraLayer::getUniformScaling,
                                                               &CameraLayer::setUniformScaling));
    }

private:
    // The camera row's chooser also offers a new camera.
    ZUtils::Ptr<CameraCreator> mCreator = ZUtils::make<CameraCreator>();
};

// Builds eleven rows in a fixed order: the shader, four corner colours, four corner texture
// coordinates and two flags. The corner rows come from two loops over the same corner numbers, so
// names, keys and layer calls have to agree on what each number means.
class ImageLayerHandlerImpl final : public PageHandler<ImageLayer> {
public:
    ImageLayerHandlerImpl()
    {
        describe("ImageLayer", "A 2D Layer displaying a section of an image",
                 layerIcon("zstudio:scene:imagelayer", kImageLayerPicture).get(),
                 {ImageLayer::kIID, ZScene::CImageLayer::kCLSID});
        mPage.setGroup(createPageDesc("ImageLayer", "ImageLayer properties", "<H3>ImageLayer Properties</H3><P></P>",
                                      "zstudio/scene/imagelayer"));
        // No creator is attached, in contrast to the camera row, so this handler adds no offer of
        // a new shader to the chooser.
        mPage.addRow(
            makeObjectValueDesc(
                {kImageLayerShaderKey, "Shader", "The shader this layer uses to color the layer rectangle", nullptr},
                ZRender::Shader::kIID, 1, true, true),
            bindValue<AdaptPtrFnValueImpl<ImageLayer, ZRender::Shader, ZUtils::Unknown*>>(&shaderOf, &setShader));
        // The position in this list is the corner number handed to the layer and the index into
        // both key arrays: 0 is bottom left, and the rest follow clockwise. Reordering the names
        // alone would label a row with one corner while it edits another.
        static const char* const kCorners[4] = {"Bottom-Left", "Top-Left", "Top-Right", "Bottom-Right"};
        for (uint32_t corner = 0; corner < 4; ++corner) {
            // For corner 1 the label becomes "Top-Left Color" and the tip "Color of the top-Left
            // corner of the rectangle", as lowerFirst changes the first letter alone. Both are
            // named strings so that the c_str pointers below stay good through the call.
            const std::string corners = kCorners[corner];
            const std::string label = corners + " Color";
            const std::string tip = "Color of the " + lowerFirst(corners) + " corner of the rectangle";
            // The access object carries this pass's corner number, which the binding passes to
            // cornerColor and setCornerColor as their first argument. Without it the four rows
            // could not be told apart, since they share the same two functions.
            mPage.addRow(
                createColorValueDesc({kImageLayerColorKeys[corner], label.c_str(), tip.c_str(), nullptr}, 1),
                bindValue<AdaptRefFnValueImpl<ImageLayer, ZMath::Vec4f, uint32_t>>(
                    &cornerColor, &setCornerColor, RefArgumentAccess<ImageLayer, ZMath::Vec4f, uint32_t>{corner}));
        }
        // A second loop rather than a longer first one, so that the page shows the four colours
        // together before the first texture coordinate.
        for (uint32_t corner = 0; corner < 4; ++corner) {
            const std::string corners = kCorners[corner];
            const std::string label = corners + " Texture Coordinate";
            const std::string text = "<H3>" + corners + " texture coordinate</H3><P>Texture coordinates of the " +
                                     lowerFirst(corners) +
                                     " corner of the rectangle. Coordinates run from 0,0 (bottom left of texture) "
                                     "to 1,1 (top right of texture). A coordinate outside this range uses periodic "
                                     "tiling of the texture.</P>";
            // Here the long text fills the fourth slot and the third stays null, the reverse of
            // the colour rows, which have a short tip and no long text.
            mPage.addRow(makePlainValueDesc({kImageLayerTexcoKeys[corner], label.c_str(), nullptr, text.c_str()}, 1),
                         bindValue<AdaptRefFnValueImpl<ImageLayer, Vec2, uint32_t>>(
                             &cornerCoord, &setCornerCoord, RefArgumentAccess<ImageLayer, Vec2, uint32_t>{corner}));
        }
        mPage.addRow(
            makePlainValueDesc({kImageLayerIntersectableKey, "Intersectable",
                                "When checked rays will intersect with the layer", nullptr},
                               0),
            bindValue<FnValueImpl<ImageLayer, bool>>(&ImageLayer::isIntersectable, &ImageLayer::setIntersectable));
        mPage.addRow(
            makePlainValueDesc({kImageLayerCameraAlignedKey, "Camera Aligned",
                                "Indicate if the layer is camera aligned",
                                "<H3>Camera-aligned</H3><P>When this flag is checked and the layer is in a "
                                "3D scene then it will always be facing the camera.</P>"},
                               0),
            bindValue<FnValueImpl<ImageLayer, bool>>(&ImageLayer::isCameraAligned, &ImageLayer::setCameraAligned));
    }

private:
    // Takes a copy, so the caller's string keeps its capital for the label. The range test covers
    // plain ASCII capitals and does not depend on the locale: 'T' gives 't', while an empty text
    // or one starting with any other character comes back unchanged.
    static std::string lowerFirst(std::string text)
    {
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
            text[0] = static_cast<char>(text[0] - 'A' + 'a');
        return text;
    }
};

// The base is added by hand because it exists as an id alone. The image layer can name Layer as a
// template argument of BasedInterfaceDesc, but here there is no engine type to put in that place.
class CameraLayerSceneInterfaceDescBase final : public SceneInterfaceDescOf<CameraLayer> {
public:
    CameraLayerSceneInterfaceDescBase() { addBaseId(kCameraLayerBaseId); }
};

// The plain layer registers its handler and its interface description separately, as it has no
// concrete class to describe. The camera and image layers below have all three parts and register
// them through one SceneEditorClasses object each.
const PluginSingleton<LayerHandlerImpl> sLayerHandler(kLayerHandlerClass, "ZStudio::LayerHandlerImpl", "LayerHandler",
                                                      "zsscene");
using LayerSceneInterfaceDescBase = BasedInterfaceDesc<Layer>;
const SceneDescClass<LayerSceneInterfaceDescBase> sLayerInterfaceDesc(Layer::kIID, "ZScene::Layer", "zsscene");
using CCameraLayerSceneClassDescBase = SceneClassDescOf<ZScene::CCameraLayer>;
// The handler, interface description and class description are given in that order as template
// arguments, and the ids and names follow the same order. Keep them in step: the ids share one
// type, so swapping two of them would still compile.
const SceneEditorClasses<CameraLayerHandlerImpl, CameraLayerSceneInterfaceDescBase, CCameraLayerSceneClassDescBase>
    sCameraLayerClasses(kCameraLayerHandlerClass, CameraLayer::kIID, "ZScene::CameraLayer",
                        ZScene::CCameraLayer::kCLSID, "ZScene::CCameraLayer", "zsscene");
using ImageLayerSceneInterfaceDescBase = BasedInterfaceDesc<ImageLayer, Layer>;
using CImageLayerSceneClassDescBase = SceneClassDescOf<ZScene::CImageLayer>;
// The same three-part registration as for the camera layer, except that the interface description
// names Layer as its base by type.
const SceneEditorClasses<ImageLayerHandlerImpl, ImageLayerSceneInterfaceDescBase, CImageLayerSceneClassDescBase>
    sImageLayerClasses(kImageLayerHandlerClass, ImageLayer::kIID, "ZScene::ImageLayer", ZScene::CImageLayer::kCLSID,
                       "ZScene::CImageLayer", "zsscene");

} // namespace

} // namespace ZStudio
