/*
 * Makes environment-map renderer nodes known to the host and gives them a property page. The
 * handler's constructor describes the node, then adds rows for the target texture, the box and the
 * two clip distances, each bound to a getter and setter of EnvMapRenderer, so the page keeps no
 * copy of the values in this code. The constant at the end registers the handler and both
 * descriptions when the module loads.
 */
#include "zsscene/EnvMapRendererEditor.h"

#include <limits>
#include <string>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/Texture.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::EnvMapRenderer;

// bit 0 clear: the host offers the create command for environment-map renderers.
constexpr uint32_t kEnvMapRendererClassFlags = 2;

// An unfolded cube of six faces.
constexpr const char* kEnvMapPicture[] = {
    "                ", "     #####      ",  "     #ooo#      ", "     #ooo#      ",
    "     #ooo#      ", " ################", " #...#xxx#...#oo", " #...#xxx#...#oo",
    " #...#xxx#...#oo", " ################", "     #ooo#      ", "     #ooo#      ",
    "     #ooo#      ", "     #####      ",  "                ", "                ",
};
// The first character of a line is the pixel it colours; the four characters after the blank one
// match those drawn in the picture, and a new one would need its own line.
constexpr const char* kEnvMapColours = "  c None\n# c #303840\no c #80B0E0\n. c #70A060\nx c #E0C060\n";

// Shared by the front and back clip rows so that both have the same limits: from 0 up to the
// largest finite float, which in effect leaves the upper end open.
ZUtils::Ptr<ControlDesc> clipDesc(const char* key, const char* label, const char* tip)
{
    return makeFloatValueDesc({key, label, tip, nullptr}, 1, 0.0f, std::numeric_limits<float>::max(), 1.0f);
}

class EnvMapRendererHandlerImpl final : public PageHandler<EnvMapRenderer> {
public:
    EnvMapRendererHandlerImpl()
    {
        // Both the interface and the concrete class are listed as ids of this handler. The
        // temporary icon pointer outlives the call, as it is released at the end of the statement.
        describe(
            "EnvMapRenderer", "A Node that can be used to update an Environment Map",
            registerPictureIcon("zstudio:scene:envmaprenderer", kEnvMapPicture, kEnvMapColours, LargeImage::SameSize)
                .get(),
            {EnvMapRenderer::kIID, ZScene::CEnvMapRenderer::kCLSID});
        mPage.setGroup(createPageDesc("EnvMapRenderer", "EnvMapRenderer properties",
                                      "<H3>EnvMapRenderer Properties</H3><P></P>", "zstudio/scene/envMapRenderer"));
        // The description names the RenderCubeTexture interface, and the binding uses the same
        // type; the two have to be changed together.
        mPage.addRow(makeObjectValueDesc({kEnvMapRendererTargetKey, "Target",
                                          "The RenderCubeTexture into which the scene gets rendered", nullptr},
                                         ZRender::RenderCubeTexture::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<EnvMapRenderer, ZRender::RenderCubeTexture>>(&EnvMapRenderer::getTarget,
                                                                                           &EnvMapRenderer::setTarget));
        // A box is handled through RefFnValueImpl instead of the plain FnValueImpl that serves the
        // floats below, and its description sets no limits.
        mPage.addRow(
            makePlainValueDesc({kEnvMapRendererBoxKey, "Box", "The model space box of this node", nullptr}, 1),
            bindValue<RefFnValueImpl<EnvMapRenderer, ZMath::Box3f>>(&EnvMapRenderer::getBox, &EnvMapRenderer::setBox));
        mPage.addRow(clipDesc(kEnvMapRendererFrontClipKey, "Front Clip",
                              "The frontClip value for the camera used to render to the CubeTexture"),
                     bindValue<FnValueImpl<EnvMapRenderer, float>>(&EnvMapRenderer::getFrontClip,
                                                                   &EnvMapRenderer::setFrontClip));
        mPage.addRow(
            clipDesc(kEnvMapRendererBackClipKey, "Back Clip",
                     "The backClip value for the camera used to render to the CubeTexture"),
            bindValue<FnValueImpl<EnvMapRenderer, float>>(&EnvMapRenderer::getBackClip, &EnvMapRenderer::setBackClip));
    }
};

// The flags go in as a template argument of the class description: 2 has bit 0 clear. Handler,
// interface and class ids must stay in this order to match the template arguments.
const SceneEditorClasses<EnvMapRendererHandlerImpl, BasedInterfaceDesc<EnvMapRenderer>,
                         FlaggedClassDesc<ZScene::CEnvMapRenderer, kEnvMapRendererClassFlags>>
    sEnvMapRendererClasses(kEnvMapRendererHandlerClass, EnvMapRenderer::kIID, "ZScene::EnvMapRenderer",
                           ZScene::CEnvMapRenderer::kCLSID, "ZScene::CEnvMapRenderer", "zsscene");

} // namespace

} // namespace ZStudio
