// The complex shader's editor objects: a handler that names the type and adds no
// values (its page is the shader class's), the interface description of
// ZRender::ComplexShader (based on ZRender::ShaderClass) and the class description of
// ZRender::CComplexShader.
#include "ShaderIcons.h"
#include "zrender/ComplexShader.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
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
        setName("ComplexShader");
        setDescription("Complex Shader");
        setIcon(registerShaderIcon("zstudio:scene:complexshader", IconPicture::Ball, "#B060C0").get());
        addUUID(ComplexShader::kIID);
        addUUID(ZRender::CComplexShader::kCLSID);
        mPage = createPageDesc("ComplexShader", nullptr, nullptr);
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
};

class ComplexShaderSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    ComplexShaderSceneInterfaceDescBase0() { setId(ComplexShader::kIID); }
};

class ComplexShaderSceneInterfaceDescBase final : public ComplexShaderSceneInterfaceDescBase0 {
public:
    ComplexShaderSceneInterfaceDescBase() { addBaseId(ZRender::ShaderClass::kIID); }
};

class CComplexShaderSceneClassDescBase0 : public SceneClassDescBase {
public:
    CComplexShaderSceneClassDescBase0() { setClassId(ZRender::CComplexShader::kCLSID); }
};

class CComplexShaderSceneClassDescBase final : public CComplexShaderSceneClassDescBase0 {};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<ComplexShaderHandlerImpl> sHandler(kComplexShaderHandlerClass, "ZStudio::ComplexShaderHandlerImpl",
                                                   "ComplexShaderHandler", "zsscene");
const Singleton<ComplexShaderSceneInterfaceDescBase> sInterfaceDesc(
    descriptionClassId(ComplexShader::kIID, "ZRender::ComplexShader"), "ComplexShaderSceneInterfaceDescBase",
    "SceneInterfaceDescBase implementation for ComplexShader", "zsscene");
const Singleton<CComplexShaderSceneClassDescBase> sClassDesc(
    descriptionClassId(ZRender::CComplexShader::kCLSID, "ZRender::CComplexShader"), "CComplexShaderSceneClassDescBase",
    "SceneClassDescBase implementation for CComplexShader", "zsscene");

} // namespace

} // namespace ZStudio
