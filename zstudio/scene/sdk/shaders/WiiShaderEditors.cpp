// The Wii texture-environment descriptions' editor objects: one handler, interface
// description and class description each for the Wii shader program, the TEV stage
// and the indirect TEV stage. No handler builds a page (the program still gets the
// pages of its other interfaces); the three share one icon, registered by the first
// handler made and held until the plug-in unloads.
#include "zsscene/WiiShaderEditors.h"
#include "ShaderIcons.h"
#include "zrender/WiiShaderProgram.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::WiiShaderIndirectTevStage;
using ZRender::WiiShaderProgram;
using ZRender::WiiShaderTevStage;

ZUtils::Ptr<Icon> sWiiShaderIcon;

// The shared icon: a program's picture in the shader programs' colour.
Icon* wiiShaderIcon()
{
    if (!sWiiShaderIcon)
        sWiiShaderIcon = registerShaderIcon("zstudio:scene:wiishader", IconPicture::Lines, "#E0C080");
    return sWiiShaderIcon.get();
}

// A handler of the interface I and the class C: texts and the shared icon, no page.
template <class I, class C>
class WiiHandler : public SceneHandlerBase<> {
public:
    WiiHandler(const char* name, const char* description)
    {
        describe(name, description, wiiShaderIcon(), {I::kIID, C::kCLSID});
    }

    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
};

class WiiShaderTevStageHandlerImpl final : public WiiHandler<WiiShaderTevStage, ZRender::CWiiShaderTevStage> {
public:
    WiiShaderTevStageHandlerImpl() : WiiHandler("WiiShaderTevStage", "Wii TEV stage rendering states") {}
};

class WiiShaderProgramHandlerImpl final : public WiiHandler<WiiShaderProgram, ZRender::CWiiShaderProgram> {
public:
    WiiShaderProgramHandlerImpl() : WiiHandler("WiiShaderProgram", "Wii Tev stage support") {}
};

class WiiShaderIndirectTevStageHandlerImpl final
    : public WiiHandler<WiiShaderIndirectTevStage, ZRender::CWiiShaderIndirectTevStage> {
public:
    WiiShaderIndirectTevStageHandlerImpl()
        : WiiHandler("WiiShaderIndirectTevStage", "Wii Indirect TEV stage rendering state")
    {}
};

// The descriptions list no base interface.
template <class I>
class WiiInterfaceDesc : public SceneInterfaceDescBase {
public:
    WiiInterfaceDesc() { setId(I::kIID); }
};

template <class C>
class WiiClassDesc : public SceneClassDescBase {
public:
    WiiClassDesc() { setClassId(C::kCLSID); }
};

class WiiShaderTevStageSceneInterfaceDescBase final : public WiiInterfaceDesc<WiiShaderTevStage> {};
class CWiiShaderTevStageSceneClassDescBase final : public WiiClassDesc<ZRender::CWiiShaderTevStage> {};
class WiiShaderProgramSceneInterfaceDescBase final : public WiiInterfaceDesc<WiiShaderProgram> {};
class CWiiShaderProgramSceneClassDescBase final : public WiiClassDesc<ZRender::CWiiShaderProgram> {};
class WiiShaderIndirectTevStageSceneInterfaceDescBase final : public WiiInterfaceDesc<WiiShaderIndirectTevStage> {};
class CWiiShaderIndirectTevStageSceneClassDescBase final : public WiiClassDesc<ZRender::CWiiShaderIndirectTevStage> {};

const SceneEditorClasses<WiiShaderTevStageHandlerImpl, WiiShaderTevStageSceneInterfaceDescBase,
                         CWiiShaderTevStageSceneClassDescBase>
    sWiiShaderTevStageClasses(kWiiShaderTevStageHandlerClass, WiiShaderTevStage::kIID, "ZRender::WiiShaderTevStage",
                              ZRender::CWiiShaderTevStage::kCLSID, "ZRender::CWiiShaderTevStage", "zsscene");
const SceneEditorClasses<WiiShaderProgramHandlerImpl, WiiShaderProgramSceneInterfaceDescBase,
                         CWiiShaderProgramSceneClassDescBase>
    sWiiShaderProgramClasses(kWiiShaderProgramHandlerClass, WiiShaderProgram::kIID, "ZRender::WiiShaderProgram",
                             ZRender::CWiiShaderProgram::kCLSID, "ZRender::CWiiShaderProgram", "zsscene");
const SceneEditorClasses<WiiShaderIndirectTevStageHandlerImpl, WiiShaderIndirectTevStageSceneInterfaceDescBase,
                         CWiiShaderIndirectTevStageSceneClassDescBase>
    sWiiShaderIndirectTevStageClasses(kWiiShaderIndirectTevStageHandlerClass, WiiShaderIndirectTevStage::kIID,
                                      "ZRender::WiiShaderIndirectTevStage", ZRender::CWiiShaderIndirectTevStage::kCLSID,
                                      "ZRender::CWiiShaderIndirectTevStage", "zsscene");

} // namespace

} // namespace ZStudio
