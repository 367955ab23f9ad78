// The complex shader's editor objects: a handler that names the type and adds no
// values (its page is the shader class's), the interface description of
// ZRender::ComplexShader (based on ZRender::ShaderClass) and the class description of
// ZRender::CComplexShader.
#include "ShaderIcons.h"
#include "TypeDescs.h"
#include "zrender/ComplexShader.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::ComplexShader;

class ComplexShaderHandlerImpl final : public SceneHandlerBase<> {
public:
    ComplexShaderHandlerImpl()
    {
        describe("ComplexShader", "Complex Shader",
                 registerShaderIcon("zstudio:scene:complexshader", IconPicture::Ball, "#B060C0").get(),
                 {ComplexShader::kIID, ZRender::CComplexShader::kCLSID});
        mPage = createPageDesc("ComplexShader", nullptr, nullptr, "zstudio/scene/complexshader");
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
};

const SceneEditorClasses<ComplexShaderHandlerImpl, BasedInterfaceDesc<ComplexShader, ZRender::ShaderClass>,
                         SceneClassDescOf<ZRender::CComplexShader>>
    sComplexShaderClasses(kComplexShaderHandlerClass, ComplexShader::kIID, "ZRender::ComplexShader",
                          ZRender::CComplexShader::kCLSID, "ZRender::CComplexShader", "zsscene");

} // namespace

} // namespace ZStudio
