#include "zsscene/ShaderEditor.h"

#include <string>

#include "EntryGroup.h"
#include "PictureIcons.h"
#include "ShaderPreview.h"
#include "zrender/Shader.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::Shader;

// The marker interface of the shader handler.
class ShaderHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderHandler, ZUtils::Unknown, "{9291CD90-41A4-11DB-BC7F-00FF5209ED8B}");
};

// A shaded ball with a highlight.
constexpr const char* kShaderPicture[] = {
    "                ", "     ######     ", "   ##oooooo##   ", "  #oo..oooooo#  ",
    "  #o...ooooox#  ", " #oo..oooooxx## ", " #oooooooooxx## ", " #ooooooooxxxx# ",
    " #oooooooxxxxx# ", " #ooooooxxxxxx# ", "  #oooxxxxxxx#  ", "  #xxxxxxxxxx#  ",
    "   ##xxxxxx##   ", "     ######     ", "                ", "                ",
};
constexpr const char* kShaderColours = "  c None\n# c #202830\n. c #F8F8F0\no c #D06030\nx c #702810\n";

// The common page of every shader and the description of its Render control.
class ShaderHandlerImpl final : public SceneHandlerBase<ShaderHandler, ControlDesc> {
public:
    ShaderHandlerImpl()
    {
        describe("Shader", "Common shading properties.",
                 registerPictureIcon("zstudio:scene:shader", kShaderPicture, kShaderColours).get(), {Shader::kIID});
        mPage = createPageDesc("Shader", nullptr, nullptr, "zstudio/scene/shader");
        mIdentifier =
            makePlainValueDesc({kShaderIdentifierKey, "Identifier", "The identifier of the shader", nullptr}, 0);
        mRender.setLabel("Render");
    }

    // One group: the identifier, read-only, and the preview for shaders that are no
    // shader class (an entry whose class is not described gets no preview).
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Shader::kIID)
            return ZUtils::kSuccess;
        EntryGroup target(Shader::kIID, object, page, mPage.get());
        if (!target)
            return target.status();
        // The identifier is the one the engine sorts draws by.
        auto identifier = ZUtils::make<FnValueImpl<Shader, uint32_t>>(nullptr, target.entry(), mIdentifier.get(),
                                                                      &Shader::getSortKey, nullptr);
        if (identifier)
            target.group()->addControl(identifier.get());
        ZUtils::Ptr<ClassDesc> classDesc;
        if (ZUtils::succeeded(target.entry()->getClassDesc(classDesc.put())) && classDesc &&
            !classDesc->hasInterface(ZRender::ShaderClass::kIID)) {
            auto render = ZUtils::make<ShaderRenderControl>(static_cast<ControlDesc*>(this), target.entry());
            if (render)
                target.group()->addControl(render.get());
        }
        return target.addToPage();
    }

    // ControlDesc of the Render control.
    const char* getLabel() override { return mRender.getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return mRender.setLabel(label); }
    ZUtils::Result setOption(int32_t option) override { return mRender.setOption(option); }
    // A new preview handler for the control; null (with success) when none can be made.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out, Control* control) override
    {
        *out = ZUtils::make<ShaderRenderHandlerImpl>(parent, control).detach();
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ControlDesc> mIdentifier;
    ControlDescImplBase mRender;
};

const PluginSingleton<ShaderHandlerImpl> sShaderHandler(kShaderHandlerClass, "ZStudio::CShaderHandler", "ShaderHandler",
                                                        "zsscene");
const SceneDescClass<SceneInterfaceDescOf<Shader>> sShaderInterfaceDesc(Shader::kIID, "ZRender::Shader", "zsscene");

} // namespace

} // namespace ZStudio
