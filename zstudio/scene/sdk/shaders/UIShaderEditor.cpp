// The user-interface shader's editor objects: the page "UIShader" of its texture
// (textures only), its mode (a choice whose index is the mode number) and its depth
// test, the interface description of ZRender::UIShader (based on
// ZRender::ShaderInstance) and the class description of ZRender::CUIShader.
#include "ShaderIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::UIShader;

// The handler does its work in the constructor: it describes itself, then fills the page table
// inherited from PageHandler with three rows. Each row pairs a value description with a getter and
// setter of UIShader, so an edit reaches the shader through those member functions and the handler
// keeps no shader state itself.
class UIShaderHandlerImpl final : public PageHandler<UIShader> {
public:
    UIShaderHandlerImpl()
    {
        // Both ids are listed, so the handler is tied to the interface and to the class that
        // implements it.
        describe("UIShader", "Basic surface properties for an object",
                 registerShaderIcon("zstudio:scene:uishader", IconPicture::Ball, "#60B060").get(),
                 {UIShader::kIID, ZRender::CUIShader::kCLSID});
        mPage.setGroup(createPageDesc("UIShader", nullptr, nullptr, "zstudio/scene/uishader"));
        // The interface id in the description and the pointer type in the binding must name the
        // same type, here ZRender::Texture.
        mPage.addRow(
            makeObjectValueDesc({kUIShaderTextureKey, "Texture", "the texture for the shader", nullptr},
                                ZRender::Texture::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<UIShader, ZRender::Texture>>(&UIShader::getTexture, &UIShader::setTexture));
        // No table translates between index and mode, so the order of these names is part of the
        // meaning: Replace is 0, Transparent 1, Additive 2 and AlphaMask 3. Moving or inserting a
        // name would make the editor set a different mode than it shows.
        mPage.addRow(createChoiceValueDesc({kUIShaderModeKey, "Mode", "The rendering mode for this shader", nullptr}, 0,
                                           {"Replace", "Transparent", "Additive", "AlphaMask"}),
                     bindValue<FnValueImpl<UIShader, uint32_t>>(&UIShader::getMode, &UIShader::setMode));
        // The bool in the binding matches the type of getDepthTest and setDepthTest.
        mPage.addRow(makePlainValueDesc({kUIShaderDepthTestKey, "Depth Test", "Depth Test", nullptr}, 0),
                     bindValue<FnValueImpl<UIShader, bool>>(&UIShader::getDepthTest, &UIShader::setDepthTest));
    }
};

// These three constants have static storage, so they are constructed when the plug-in's library is
// loaded and destroyed when it goes.
const PluginSingleton<UIShaderHandlerImpl> sUIShaderHandler(kUIShaderHandlerClass, "ZStudio::CUIShaderHandler",
                                                            "UIShaderHandler", "zsscene");
const SceneDescClass<BasedInterfaceDesc<UIShader, ZRender::ShaderInstance>> sUIShaderInterfaceDesc(UIShader::kIID,
                                                                                                   "ZRender::UIShader",
                                                                                                   "zsscene");
// Uses the same class id that the handler lists in its constructor; the two must stay the same for
// the class and its handler to belong together.
const SceneDescClass<SceneClassDescOf<ZRender::CUIShader>> sUIShaderClassDesc(ZRender::CUIShader::kCLSID,
                                                                              "ZRender::CUIShader", "zsscene");

} // namespace

} // namespace ZStudio
