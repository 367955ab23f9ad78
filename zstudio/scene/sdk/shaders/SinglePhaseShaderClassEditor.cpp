// The single-phase shader class's editor objects: the page of its one value, the
// render phase it draws in; the interface description of
// ZRender::SinglePhaseShaderClass (based on ZRender::ShaderClass) and the class
// description of the fixed-function class ("ZRender::CFixedFunctionClass").
#include "ShaderIcons.h"
#include "TablePageHandler.h"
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

using ZRender::SinglePhaseShaderClass;

// The page holds a single row, bound straight to the phase getter and setter, so the handler keeps
// no state of a shader class itself.
class SinglePhaseShaderClassHandlerImpl final : public PageHandler<SinglePhaseShaderClass> {
public:
    SinglePhaseShaderClassHandlerImpl()
    {
        setName("SinglePhaseShaderClass");
        setIcon(registerShaderIcon("zstudio:scene:singlephaseshaderclass", IconPicture::Ball, "#C0C040").get());
        addUUID(SinglePhaseShaderClass::kIID);
        // Listing the class id too ties this page to the fixed-function class as well as to the
        // interface.
        addUUID(ZRender::CFixedFunctionClass::kCLSID);
        mPage.setGroup(
            createPageDesc("SinglePhaseShaderClass", nullptr, nullptr, "zstudio/scene/singlephaseshaderclass"));
        // The phase is edited as a bare unsigned number: no range and no list of names is given
        // here.
        mPage.addRow(
            makePlainValueDesc(
                {kSinglePhaseRenderPhaseKey, "Render Phase", "The single rendering phase for this shader", nullptr}, 0),
            bindValue<FnValueImpl<SinglePhaseShaderClass, uint32_t>>(&SinglePhaseShaderClass::getPhase,
                                                                     &SinglePhaseShaderClass::setPhase));
    }
};

// Written out as a class because it adds a description text to the base id. The program interface
// names this one as its base, which gives the chain ShaderProgram, SinglePhaseShaderClass,
// ShaderClass.
class SinglePhaseShaderClassSceneInterfaceDescBase final : public SceneInterfaceDescOf<SinglePhaseShaderClass> {
public:
    SinglePhaseShaderClassSceneInterfaceDescBase()
    {
        setDescription("A Shader Class that renders in only one phase.");
        addBaseId(ZRender::ShaderClass::kIID);
    }
};

// The name set here has no namespace, while the registration below uses the full
// "ZRender::CFixedFunctionClass".
class CFixedFunctionClassSceneClassDescBase final : public SceneClassDescOf<ZRender::CFixedFunctionClass> {
public:
    CFixedFunctionClassSceneClassDescBase()
    {
        setName("CFixedFunctionClass");
        setDescription("An implementation of SinglePhaseShaderClass in its most basic form");
    }
};

// The handler and the two descriptions are registered one by one, each under its own id: handler
// class, interface and object class. The ids must stay distinct and match the type they stand
// beside.
const PluginSingleton<SinglePhaseShaderClassHandlerImpl> sSinglePhaseShaderClassHandler(
    kSinglePhaseShaderClassHandlerClass, "ZStudio::SinglePhaseShaderClassHandlerImpl", "SinglePhaseShaderClassHandler",
    "zsscene");
const SceneDescClass<SinglePhaseShaderClassSceneInterfaceDescBase> sSinglePhaseShaderClassInterfaceDesc(
    SinglePhaseShaderClass::kIID, "ZRender::SinglePhaseShaderClass", "zsscene");
const SceneDescClass<CFixedFunctionClassSceneClassDescBase> sFixedFunctionClassDesc(
    ZRender::CFixedFunctionClass::kCLSID, "ZRender::CFixedFunctionClass", "zsscene");

} // namespace

} // namespace ZStudio
