// The simple render texture's editor objects: the page "SimpleRenderTexture" (the
// absolute extent, the extent as a multiple of the back buffer, the two scale choices,
// whether it is drawn again before each use, the background colour and the node it
// draws) and its handler and descriptions. The engine writes the extent scale and the
// scale-option word together, so each of those rows writes the other as read.
#include <stdint.h>

#include "ExtentRows.h"
#include "ScaleChoices.h"
#include "TablePageHandler.h"
#include "TextureIcons.h"
#include "TypeDescs.h"
#include "zmath/Vec4f.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscene/Node.h"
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

using ZRender::SimpleRenderTexture;

// No Create entry (bit 0); bits 2, 8 and 12 go to the host as they are.
constexpr uint32_t kSimpleRenderTextureClassFlags = 0x1105;

// Scales outside [0, 100] are refused; the word is kept.
ZUtils::Result setExtentScale(int, SimpleRenderTexture* texture, float scale)
{
    if (!isExtentScale(scale))
        return ZUtils::kInvalidData;
    return texture->setExtentScale(scale, texture->getScaleOptions());
}

// The choice of the field at `shift` (the argument), written with the scale kept (the
// texture sets its options with its scale).
ZUtils::Result writeSimpleScaleChoice(int shift, SimpleRenderTexture* texture, uint32_t choice)
{
    return texture->setExtentScale(texture->getExtentScale(),
                                   withScaleChoice(texture->getScaleOptions(), static_cast<unsigned>(shift), choice));
}

using SimpleChoiceValue = AdaptArgFnValueImpl<SimpleRenderTexture, uint32_t, int>;
using ChoiceAccess = ArgumentAccess<SimpleRenderTexture, uint32_t, int>;

class SimpleRenderTextureHandlerImpl final : public PageHandler<SimpleRenderTexture> {
public:
    SimpleRenderTextureHandlerImpl()
    {
        describe("SimpleRenderTexture", "A bitmap image created by rendering a node.",
                 registerRenderPictureIcon("zstudio:scene:simplerendertexture").get(),
                 {SimpleRenderTexture::kIID, ZRender::CSimpleRenderTexture::kCLSID});
        mPage.setGroup(createPageDesc("SimpleRenderTexture", nullptr, nullptr, "zstudio/scene/simplerendertexture"));
        addExtentRows<SimpleRenderTexture, uint32_t>(mPage, kSimpleRenderTextureExtentKey,
                                                     kSimpleRenderTextureExtentScaledKey,
                                                     &readExtentScale<SimpleRenderTexture>, &setExtentScale);
        mPage.addRow(makeScaleRoundingDesc(kSimpleRenderTextureScaleRoundingKey),
                     bindValue<SimpleChoiceValue>(&readScaleChoice<SimpleRenderTexture>, &writeSimpleScaleChoice,
                                                  ChoiceAccess{kScaleRoundingShift}));
        mPage.addRow(makeScaleSquaringDesc(kSimpleRenderTextureScaleSquaringKey),
                     bindValue<SimpleChoiceValue>(&readScaleChoice<SimpleRenderTexture>, &writeSimpleScaleChoice,
                                                  ChoiceAccess{kScaleSquaringShift}));
        mPage.addRow(makePlainValueDesc({kSimpleRenderTextureAutomaticUpdateKey, "Automatic Update",
                                         "Update the Texture before each use", nullptr},
                                        0),
                     bindValue<FnValueImpl<SimpleRenderTexture, bool>>(&SimpleRenderTexture::getUpdate,
                                                                       &SimpleRenderTexture::setUpdate));
        mPage.addRow(createColorValueDesc({kSimpleRenderTextureBackgroundColorKey, "Background Color",
                                           "The color used to fill the texture before rendering into it", nullptr},
                                          1),
                     bindValue<RefFnValueImpl<SimpleRenderTexture, ZMath::Vec4f>>(&SimpleRenderTexture::getColor,
                                                                                  &SimpleRenderTexture::setColor));
        // Nodes are offered; the texture keeps the picked one as a renderable.
        mPage.addRow(
            makeObjectValueDesc({kSimpleRenderTextureNodeKey, "Node", "Node rendered to create the image", nullptr},
                                ZScene::Node::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<SimpleRenderTexture, ZRender::Renderable>>(&SimpleRenderTexture::getNode,
                                                                                &SimpleRenderTexture::setNode));
    }
};

using SimpleRenderTextureSceneInterfaceDescBase = BasedInterfaceDesc<SimpleRenderTexture, ZRender::Texture>;
using CSimpleRenderTextureSceneClassDescBase =
    FlaggedClassDesc<ZRender::CSimpleRenderTexture, kSimpleRenderTextureClassFlags>;
const SceneEditorClasses<SimpleRenderTextureHandlerImpl, SimpleRenderTextureSceneInterfaceDescBase,
                         CSimpleRenderTextureSceneClassDescBase>
    sSimpleRenderTextureClasses(kSimpleRenderTextureHandlerClass, SimpleRenderTexture::kIID,
                                "ZRender::SimpleRenderTexture", ZRender::CSimpleRenderTexture::kCLSID,
                                "ZRender::CSimpleRenderTexture", "zsscene");

} // namespace

} // namespace ZStudio
