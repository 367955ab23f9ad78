// The shader program's editor objects: the page "ShaderProgram" that every program
// (Cg, GLSL, HLSL, Wii) shows beside its own, holding the read-only list "Macros" of
// its preprocessor macros (name and value, "<null>" for a missing text; sorted by
// name byte by byte); and the interface description of ZRender::ShaderProgram (based
// on ZRender::SinglePhaseShaderClass). There is no class description.
#include <cstring>
#include <string>

#include <QTreeWidgetItem>

#include "EntryLists.h"
#include "ShaderIcons.h"
#include "TypeDescs.h"
#include "zrender/ShaderPrograms.h"
#include "zsdescriptions/Controls.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::ShaderProgram;

// One macro, with its own copies of the texts.
class MacroItem final : public QTreeWidgetItem {
public:
    MacroItem(QTreeWidget* list, const char* name, const char* value)
        : QTreeWidgetItem(list), mName(name ? name : "<null>"), mValue(value ? value : "<null>")
    {
        setText(0, QString::fromUtf8(mName.c_str()));
        setText(1, QString::fromUtf8(mValue.c_str()));
    }

    // By name, byte by byte as unsigned values; other columns as texts.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* macro = dynamic_cast<const MacroItem*>(&other);
        if (!macro || !treeWidget() || treeWidget()->sortColumn() != 0)
            return QTreeWidgetItem::operator<(other);
        return std::strcmp(mName.c_str(), macro->mName.c_str()) < 0;
    }

private:
    std::string mName;
    std::string mValue;
};

class MacrosHandlerImpl final : public ObjectListHandler<ShaderProgram> {
public:
    MacrosHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kMacroListName, {"Name", "Value"}, {150, -1}, false)
    {
        start();
    }

private:
    void fillFrom(ShaderProgram* program, QTreeWidget* list) override
    {
        for (uint32_t i = 0; i < program->getMacroCount(); ++i) {
            ZRender::ShaderMacro macro;
            program->getMacro(i, macro);
            new MacroItem(list, macro.name, macro.value);
        }
    }
};

class ShaderProgramHandlerImpl final : public SceneHandlerBase<> {
public:
    ShaderProgramHandlerImpl()
    {
        describe("ShaderProgram", "Shader Program",
                 registerShaderIcon("zstudio:scene:shaderprogram", IconPicture::Lines, "#E0C080").get(),
                 {ShaderProgram::kIID});
        mPage = createPageDesc("ShaderProgram", nullptr, nullptr, "zstudio/scene/shaderprogram");
        mMacros = createSimpleControlDesc<MacrosHandlerImpl>("Macros");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != ShaderProgram::kIID)
            return ZUtils::kSuccess;
        return buildEntryListPage(id, object, page, mPage.get(), {mMacros.get()});
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<SimpleControlDesc<MacrosHandlerImpl>> mMacros;
};

const PluginSingleton<ShaderProgramHandlerImpl> sShaderProgramHandler(kShaderProgramHandlerClass,
                                                                      "ZStudio::ShaderProgramHandlerImpl",
                                                                      "ShaderProgramHandler", "zsscene");
const SceneDescClass<BasedInterfaceDesc<ShaderProgram, ZRender::SinglePhaseShaderClass>> sShaderProgramInterfaceDesc(
    ShaderProgram::kIID, "ZRender::ShaderProgram", "zsscene");

} // namespace

} // namespace ZStudio
