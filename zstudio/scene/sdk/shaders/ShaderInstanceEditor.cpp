// The shader instance's editor objects: the page "ShaderInstance" with the one value
// "Shader Class", which offers only profile shader classes, and the interface
// description of ZRender::ShaderInstance (based on ZRender::Shader; no class
// description, the engine has no plain instance class).
#include "ShaderIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/Shader.h"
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

using ZRender::ShaderInstance;

// Offers only the entries whose object is a profile shader class.
class ProfileClassFilter final : public ZUtils::Implement<ObjectValueFilter> {
public:
    bool accepts(Entry* candidate) override
    {
        ZUtils::Ptr<ZRender::ProfileShaderClass> profileClass;
        return candidate &&
               ZUtils::succeeded(candidate->getObject(ZRender::ProfileShaderClass::kIID, profileClass.putVoid())) &&
               profileClass;
    }
};

class ShaderInstanceHandlerImpl final : public PageHandler<ShaderInstance> {
public:
    ShaderInstanceHandlerImpl()
    {
        describe("ShaderInstance", "Instance of a Shader class.",
                 registerShaderIcon("zstudio:scene:shaderinstance", IconPicture::Ball, "#A0A0A0").get(),
                 {ShaderInstance::kIID});
        mPage.setGroup(createPageDesc("ShaderInstance", nullptr, nullptr, "zstudio/scene/shaderinstance"));
        ZUtils::Ptr<ControlDesc> classDesc =
            makeObjectValueDesc({kShaderInstanceClassKey, "Shader Class", "The class for the shader", nullptr},
                                ZRender::ShaderClass::kIID, 1, true, true);
        ZUtils::Ptr<ObjectValueFilterHolder> holder;
        if (classDesc && ZUtils::succeeded(holder.query(classDesc.get())))
            holder->setValueFilter(ZUtils::make<ProfileClassFilter>().get());
        mPage.addRow(classDesc, bindValue<PtrFnValueImpl<ShaderInstance, ZRender::ShaderClass>>(
                                    &ShaderInstance::getShaderClass, &ShaderInstance::setShaderClass));
    }
};

const PluginSingleton<ShaderInstanceHandlerImpl> sShaderInstanceHandler(kShaderInstanceHandlerClass,
                                                                        "ZStudio::CShaderInstanceHandler",
                                                                        "ShaderInstanceHandler", "zsscene");
const SceneDescClass<BasedInterfaceDesc<ShaderInstance, ZRender::Shader>> sShaderInstanceInterfaceDesc(
    ShaderInstance::kIID, "ZRender::ShaderInstance", "zsscene");

} // namespace

} // namespace ZStudio
