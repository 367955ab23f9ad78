// The editor objects of the four shader program languages: each program's page (Cg
// "CgShaderProgram", HLSL "HLSL Program", HLSL4 "HLSL4 Program", GLSL
// "GLSLShaderProgram") shows one stage at a time, chosen in "Shader Type" (not stored
// in the program; every new page starts with the vertex stage). The Cg and HLSL pages
// edit the stage's entry point and profile, the HLSL4 page its entry point; there the
// choice of stage is an undo step, so that an edit is undone on the stage it was made
// on. The GLSL page chooses one of the stage's sources in "Shader". Below them the program text of
// the shown source. A GLSL text is compiled on the preview's draw device before it is
// written: one that does not compile is refused with the compiler's message and the
// program keeps its last good device program; one that compiles is written and the
// program prepared again, so that what draws with it changes at once. Each language
// has the interface description (based on ZRender::ShaderProgram) and the class
// description of its program.
#include <string>
#include <vector>

#include "EntryGroup.h"
#include "ProgramPages.h"
#include "ShaderIcons.h"
#include "TypeDescs.h"
#include "zdraw/GLSLProgram.h"
#include "zdraw/Renderer.h"
#include "zio/Media.h"
#include "zrender/ShaderPrograms.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/PreviewRendering.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/ProgramEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::CgShaderProgram;
using ZRender::GLSLShaderProgram;
using ZRender::HLSL4ShaderProgram;
using ZRender::HLSLShaderProgram;

// A text value of one stage: the access carries the page's stage choice.
using StagePtr = ZUtils::Ptr<ProgramStage>;

// Get and Set are the program's accessors of one text of a stage (its entry point or
// profile).
template <class I, auto Get>
const char* stageTextOf(StagePtr stage, I* program)
{
    return (program->*Get)(stage->stage());
}
template <class I, auto Set>
ZUtils::Result setStageTextOf(StagePtr stage, I* program, const char* text)
{
    return (program->*Set)(stage->stage(), text);
}

// What differs between the languages' pages.
struct ProgramPageTexts {
    const char* name;
    const char* description;
    const char* iconKey;
    const char* iconColour;
    const char* pageName;
    const char* helpPath;
    QStringList stages;
    const char* entryPointKey;
    const char* entryPointTip;
    // Null: the language keeps no profile.
    const char* profileKey;
    const char* profileTip;
    const char* textTitle;
    const char* textTip;
};

// The page of a program of interface I that shows one of the named stages at a time:
// `add` adds the page's controls given the entry, the group and the stage choice.
template <class I, class Add>
ZUtils::Result buildStagePage(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page,
                              GroupDesc* description, const QStringList& stages, Add add)
{
    if (id != I::kIID)
        return ZUtils::kSuccess;
    EntryGroup target(id, object, page, description);
    if (!target)
        return ZUtils::kSuccess;
    auto stage = ZUtils::make<ProgramStage>(stages);
    if (!stage)
        return ZUtils::kSuccess;
    stage->setGroup(target.group());
    add(target.entry(), target.group(), stage);
    target.addToPage();
    return ZUtils::kSuccess;
}

// The page of a language with one source, entry point (and profile) per stage.
template <class I>
ProgramSources singleSources()
{
    ProgramSources sources;
    sources.countOf = [](Entry* entry, uint32_t) { return entryObject<I>(entry) ? 1u : 0u; };
    sources.sourceAt = [](Entry* entry, uint32_t stage, uint32_t) {
        ZUtils::Ptr<ZIO::MediaObject> source;
        ZUtils::Ptr<I> program = entryObject<I>(entry);
        if (!program || ZUtils::failed(program->getSource(stage, source.put())))
            source.reset();
        return source;
    };
    return sources;
}

template <class I, bool kHasProfile>
class StageProgramHandlerImpl : public SceneHandlerBase<> {
public:
    StageProgramHandlerImpl(const ZUtils::UUID& classId, ProgramPageTexts texts) : mTexts(std::move(texts))
    {
        describe(mTexts.name, mTexts.description,
                 registerShaderIcon(mTexts.iconKey, IconPicture::Lines, mTexts.iconColour).get(), {I::kIID, classId});
        mPage = createPageDesc(mTexts.pageName, nullptr, nullptr, mTexts.helpPath);
        mStageDesc = makeStageSelectorDesc("Shader Type");
        mEntryPoint = makeTextValueDesc({mTexts.entryPointKey, "Entry Point", mTexts.entryPointTip, nullptr}, 0);
        if (kHasProfile)
            mProfile = makeTextValueDesc({mTexts.profileKey, "Profile", mTexts.profileTip, nullptr}, 0);
        mText = makeProgramTextDesc(mTexts.textTitle, mTexts.textTip);
    }

    // Shader Type, Entry Point, (Profile,) the program text.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return buildStagePage<I>(
            id, object, page, mPage.get(), mTexts.stages,
            [this](Entry* entry, InterfaceControlGroup* group, const StagePtr& stage) {
                stage->setRecordsChoices(true);
                const ProgramSources sources = singleSources<I>();
                group->addControl(createProgramControl(mStageDesc.get(), entry, stage.get(), sources).get());
                using Text = AdaptArgFnValueImpl<I, const char*, StagePtr>;
                ArgumentAccess<I, const char*, StagePtr> access;
                access.argument = stage;
                group->addControl(ZUtils::make<Text>(nullptr, entry, mEntryPoint.get(),
                                                     &stageTextOf<I, &I::getEntryPoint>,
                                                     &setStageTextOf<I, &I::setEntryPoint>, access)
                                      .get());
                if constexpr (kHasProfile)
                    group->addControl(ZUtils::make<Text>(nullptr, entry, mProfile.get(),
                                                         &stageTextOf<I, &I::getProfile>,
                                                         &setStageTextOf<I, &I::setProfile>, access)
                                          .get());
                group->addControl(createProgramControl(mText.get(), entry, stage.get(), sources).get());
            });
    }

private:
    ProgramPageTexts mTexts;
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ControlDesc> mStageDesc;
    ZUtils::Ptr<ControlDesc> mEntryPoint;
    ZUtils::Ptr<ControlDesc> mProfile;
    ZUtils::Ptr<ControlDesc> mText;
};

ProgramPageTexts cgTexts()
{
    return {"CgShaderProgram",
            "Cg Shader Program",
            "zstudio:scene:cgshaderprogram",
            "#C08040",
            "CgShaderProgram",
            "zstudio/scene/cgshaderprogram",
            {"Vertex Shader", "Fragment Shader"},
            "zstudio:scene:CgShaderProgramEntryPoint",
            "The name of the entry point for the Cg shader",
            "zstudio:scene:CgShaderProgramProfile",
            "The profile for the Cg shader",
            "Cg Program",
            "The program for the Cg shader"};
}

ProgramPageTexts hlslTexts()
{
    return {"HLSLShaderProgram",
            "HLSL Shader Program",
            "zstudio:scene:hlslshaderprogram",
            "#4080C0",
            "HLSL Program",
            "zstudio/scene/hlslshaderprogram",
            {"Vertex Shader", "Pixel Shader"},
            "zstudio:scene:HLSLShaderProgramEntryPoint",
            "The name of the entry point for the HLSL shader",
            "zstudio:scene:HLSLShaderProgramProfile",
            "The profile for the HLSL shader",
            "Program",
            "The program for the HLSL shader"};
}

ProgramPageTexts hlsl4Texts()
{
    return {"HLSL4ShaderProgram",
            "HLSL4 Shader Program",
            "zstudio:scene:hlsl4shaderprogram",
            "#4060A0",
            "HLSL4 Program",
            "zstudio/scene/hlsl4shaderprogram",
            {"Vertex Shader", "Pixel Shader", "Geometry Shader"},
            "zstudio:scene:HLSL4ShaderProgramEntryPoint",
            "The name of the entry point for the HLSL shader",
            nullptr,
            nullptr,
            "Program",
            "The program for the HLSL4 shader"};
}

// The texts of a GLSL program's sources, the shown one replaced by `text`, compiled
// and linked on the device into a program of its own (the program's device program is
// not touched). The compiler's or linker's message when that fails.
bool compileOnDevice(ZDraw::Renderer* device, GLSLShaderProgram* program, const ProgramStage& shown,
                     const std::string& text, std::string& message)
{
    ZUtils::Ptr<ZDraw::GLSLProgram> trial;
    if (ZUtils::failed(device->createShader(ZDraw::GLSLProgram::kIID, trial.putVoid())) || !trial) {
        message = "Not compiled: the draw device has no GLSL";
        return true;
    }
    std::vector<ZRender::ShaderMacro> macros(program->getMacroCount());
    std::vector<ZDraw::ShaderDefine> defines;
    for (uint32_t i = 0; i < macros.size(); ++i) {
        program->getMacro(i, macros[i]);
        defines.push_back({macros[i].name, macros[i].value});
    }
    const auto count = static_cast<uint32_t>(defines.size());
    bool bothStages = true;
    for (uint32_t stage : {ZRender::kVertexStage, ZRender::kPixelStage}) {
        const uint32_t sources = program->getSourceCount(stage);
        bothStages = bothStages && sources > 0;
        for (uint32_t i = 0; i < sources; ++i) {
            std::string source = text;
            if (stage != shown.stage() || i != shown.source()) {
                ZUtils::Ptr<ZIO::MediaObject> media;
                program->getSource(stage, i, media.put());
                source = mediaText(media.get());
            }
            const ZUtils::Result added = stage == ZRender::kVertexStage
                                             ? trial->addVertexShader(source.c_str(), count, defines.data())
                                             : trial->addFragmentShader(source.c_str(), count, defines.data());
            if (ZUtils::failed(added)) {
                message = std::string("Compile failed: ") + (trial->getErrorLog() ? trial->getErrorLog() : "");
                return false;
            }
        }
    }
    if (bothStages && ZUtils::failed(trial->link())) {
        message = std::string("Link failed: ") + (trial->getErrorLog() ? trial->getErrorLog() : "");
        return false;
    }
    message = "Compiled";
    return true;
}

ProgramSources glslSources()
{
    ProgramSources sources;
    sources.countOf = [](Entry* entry, uint32_t stage) {
        ZUtils::Ptr<GLSLShaderProgram> program = entryObject<GLSLShaderProgram>(entry);
        return program && stage <= ZRender::kPixelStage ? program->getSourceCount(stage) : 0u;
    };
    sources.sourceAt = [](Entry* entry, uint32_t stage, uint32_t index) {
        ZUtils::Ptr<ZIO::MediaObject> source;
        ZUtils::Ptr<GLSLShaderProgram> program = entryObject<GLSLShaderProgram>(entry);
        if (!program || ZUtils::failed(program->getSource(stage, index, source.put())))
            source.reset();
        return source;
    };
    sources.check = [](Entry* entry, const ProgramStage& stage, const std::string& text, std::string& message) {
        ZUtils::Ptr<GLSLShaderProgram> program = entryObject<GLSLShaderProgram>(entry);
        ZUtils::Ptr<ZDraw::Renderer> device = previewDevice();
        if (!program || !device) {
            message = "Not compiled: no draw device";
            return true;
        }
        return compileOnDevice(device.get(), program.get(), stage, text, message);
    };
    // The program's device program is made again from the written text.
    sources.applied = [](Entry* entry) {
        ZUtils::Ptr<GLSLShaderProgram> program = entryObject<GLSLShaderProgram>(entry);
        ZUtils::Ptr<ZDraw::Renderer> device = previewDevice();
        if (program && device)
            program->prepare(device.get());
    };
    return sources;
}

class GLSLShaderProgramHandlerImpl final : public SceneHandlerBase<> {
public:
    GLSLShaderProgramHandlerImpl()
    {
        describe("GLSLShaderProgram", "GLSL Shader Program",
                 registerShaderIcon("zstudio:scene:glslshaderprogram", IconPicture::Lines, "#60A060").get(),
                 {GLSLShaderProgram::kIID, ZRender::CGLSLShaderProgram::kCLSID});
        mPage = createPageDesc("GLSLShaderProgram", nullptr, nullptr, "zstudio/scene/glslshaderprogram");
        mStageDesc = makeStageSelectorDesc("Shader Type");
        mSourceDesc = makeSourceListDesc("Shader");
        mText = makeProgramTextDesc("GLSL Program", "The program for the GLSL shader");
    }

    // Shader Type, Shader, the program text.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return buildStagePage<GLSLShaderProgram>(
            id, object, page, mPage.get(), {"Vertex Shader", "Fragment Shader"},
            [this](Entry* entry, InterfaceControlGroup* group, const StagePtr& stage) {
                const ProgramSources sources = glslSources();
                for (ControlDesc* description : {mStageDesc.get(), mSourceDesc.get(), mText.get()})
                    group->addControl(createProgramControl(description, entry, stage.get(), sources).get());
            });
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ControlDesc> mStageDesc;
    ZUtils::Ptr<ControlDesc> mSourceDesc;
    ZUtils::Ptr<ControlDesc> mText;
};

class CgShaderProgramHandlerImpl final : public StageProgramHandlerImpl<CgShaderProgram, true> {
public:
    CgShaderProgramHandlerImpl() : StageProgramHandlerImpl(ZRender::CCgShaderProgram::kCLSID, cgTexts()) {}
};
class HLSLShaderProgramHandlerImpl final : public StageProgramHandlerImpl<HLSLShaderProgram, true> {
public:
    HLSLShaderProgramHandlerImpl() : StageProgramHandlerImpl(ZRender::CHLSLShaderProgram::kCLSID, hlslTexts()) {}
};
class HLSL4ShaderProgramHandlerImpl final : public StageProgramHandlerImpl<HLSL4ShaderProgram, false> {
public:
    HLSL4ShaderProgramHandlerImpl() : StageProgramHandlerImpl(ZRender::CHLSL4ShaderProgram::kCLSID, hlsl4Texts()) {}
};

// The shader program editors' description classes: the interface's, based on
// ZRender::ShaderProgram, and the class's (its first level, which holds the class id).
using CgShaderProgramSceneInterfaceDescBase = BasedInterfaceDesc<CgShaderProgram, ZRender::ShaderProgram>;
using CCgShaderProgramSceneClassDescBase0 = SceneClassDescOf<ZRender::CCgShaderProgram>;
using CCgShaderProgramSceneClassDescBase = CCgShaderProgramSceneClassDescBase0;
using GLSLShaderProgramSceneInterfaceDescBase = BasedInterfaceDesc<GLSLShaderProgram, ZRender::ShaderProgram>;
using CGLSLShaderProgramSceneClassDescBase0 = SceneClassDescOf<ZRender::CGLSLShaderProgram>;
using CGLSLShaderProgramSceneClassDescBase = CGLSLShaderProgramSceneClassDescBase0;
using HLSLShaderProgramSceneInterfaceDescBase = BasedInterfaceDesc<HLSLShaderProgram, ZRender::ShaderProgram>;
using CHLSLShaderProgramSceneClassDescBase = SceneClassDescOf<ZRender::CHLSLShaderProgram>;
using HLSL4ShaderProgramSceneInterfaceDescBase = BasedInterfaceDesc<HLSL4ShaderProgram, ZRender::ShaderProgram>;
using CHLSL4ShaderProgramSceneClassDescBase = SceneClassDescOf<ZRender::CHLSL4ShaderProgram>;

const SceneEditorClasses<CgShaderProgramHandlerImpl, CgShaderProgramSceneInterfaceDescBase,
                         CCgShaderProgramSceneClassDescBase>
    sCg(kCgShaderProgramHandlerClass, CgShaderProgram::kIID, "ZRender::CgShaderProgram",
        ZRender::CCgShaderProgram::kCLSID, "ZRender::CCgShaderProgram", "zsscene");
const SceneEditorClasses<GLSLShaderProgramHandlerImpl, GLSLShaderProgramSceneInterfaceDescBase,
                         CGLSLShaderProgramSceneClassDescBase>
    sGLSL(kGLSLShaderProgramHandlerClass, GLSLShaderProgram::kIID, "ZRender::GLSLShaderProgram",
          ZRender::CGLSLShaderProgram::kCLSID, "ZRender::CGLSLShaderProgram", "zsscene");
const SceneEditorClasses<HLSLShaderProgramHandlerImpl, HLSLShaderProgramSceneInterfaceDescBase,
                         CHLSLShaderProgramSceneClassDescBase>
    sHLSL(kHLSLShaderProgramHandlerClass, HLSLShaderProgram::kIID, "ZRender::HLSLShaderProgram",
          ZRender::CHLSLShaderProgram::kCLSID, "ZRender::CHLSLShaderProgram", "zsscene");
const SceneEditorClasses<HLSL4ShaderProgramHandlerImpl, HLSL4ShaderProgramSceneInterfaceDescBase,
                         CHLSL4ShaderProgramSceneClassDescBase>
    sHLSL4(kHLSL4ShaderProgramHandlerClass, HLSL4ShaderProgram::kIID, "ZRender::HLSL4ShaderProgram",
           ZRender::CHLSL4ShaderProgram::kCLSID, "ZRender::CHLSL4ShaderProgram", "zsscene");

} // namespace

} // namespace ZStudio
