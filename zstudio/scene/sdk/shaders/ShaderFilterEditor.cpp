// The shader filter's editor objects: the read-only page "ShaderFilter" of the
// filter's variables ("Variables") and state comparators ("States": state, index,
// type, value), both filled again when the host says the filter's entry changed; the
// interface description of ZRender::ShaderFilter and the class description of
// ZRender::CShaderFilter.
#include <QTreeWidgetItem>

#include "EntryLists.h"
#include "NumberText.h"
#include "ShaderIcons.h"
#include "StateDescriptions.h"
#include "zrender/ShaderFilter.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

using ZRender::ShaderFilter;

// The type's name and the value as the list shows them.
std::pair<QString, QString> comparatorTexts(const ZRender::StateComparator& comparator)
{
    // The type number decides which member of the value may be read, so a new type needs its own
    // case here. For example, type 2 with intValue 7 gives "integer" and "7". Types 0 and 5 and
    // unknown numbers read no value and leave that cell empty.
    switch (comparator.type) {
    case 0:
        return {"void", {}};
    case 1:
        return {"boolean", comparator.value.boolValue ? "true" : "false"};
    case 2:
        return {"integer", QString::number(comparator.value.intValue)};
    case 3:
        return {"float", numberText(comparator.value.floatValue)};
    case 4: {
        const float* v = comparator.value.vec4fValue;
        // All four numbers go into one arg call, which replaces the markers in a single pass, so
        // text already inserted is not searched for markers again.
        return {"vec4f", QStringLiteral("[ %1, %2, %3, %4]")
                             .arg(numberText(v[0]), numberText(v[1]), numberText(v[2]), numberText(v[3]))};
    }
    case 5:
        return {"integer", {}};
    default:
        return {"unknown", {}};
    }
}

// One row per variable the filter reports, showing the symbol as text.
class VariableHandlerImpl final : public ObjectListHandler<ShaderFilter> {
public:
    VariableHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kVariableListName, {"Name"}, {-1}, true)
    {
        start();
    }

private:
    void fillFrom(ShaderFilter* filter, QTreeWidget* list) override
    {
        ZUtils::Ptr<ZUtils::SymbolIDCollector> variables;
        // A failed call and a null collector are treated alike: the list simply stays empty. The
        // test must come before the loop, which walks the collector.
        if (ZUtils::failed(filter->getVariables(variables.put())) || !variables)
            return;
        for (uint32_t symbol : ZUtils::itemsOf(variables.get()))
            new QTreeWidgetItem(list, {QString::fromUtf8(symbolText(symbol))});
    }
};

// One row per pair of state symbol and slot. The same state can therefore appear several times,
// told apart by the "Index" column.
class StateHandlerImpl final : public ObjectListHandler<ShaderFilter> {
public:
    StateHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kStateFilterListName, {"State", "Index", "Type", "Value"},
                            {120, 30, 60, -1}, true)
    {
        start();
    }

private:
    void fillFrom(ShaderFilter* filter, QTreeWidget* list) override
    {
        // Filling takes two steps: the filter first lists its pairs, then each pair is looked up
        // for its comparator. The collector must stay alive for the whole loop, as the loop refers
        // to its items.
        ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> states;
        if (ZUtils::failed(filter->getComparators(states.put())) || !states)
            return;
        for (const ZUtils::SymbolPlusSlot& state : ZUtils::itemsOf(states.get())) {
            // Declared inside the loop, so each pair starts with a fresh comparator, and its
            // contents are used only if the read succeeded.
            ZRender::StateComparator comparator;
            // A pair the filter no longer holds shows its state alone.
            const bool read = ZUtils::succeeded(filter->getComparator(state.symbol, state.slot, comparator));
            const auto [type, value] = read ? comparatorTexts(comparator) : std::pair<QString, QString>{};
            // The cells follow the column order given in the constructor. State and index come
            // from the pair itself and so are there even when type and value are empty strings.
            new QTreeWidgetItem(
                list, {QString::fromUtf8(symbolText(state.symbol)), QStringLiteral("%1").arg(state.slot), type, value});
        }
    }
};

// Keeps the shared descriptions of the page and its two lists, and leaves the building of the page
// to buildEntryListPage.
class ShaderFilterHandlerImpl final : public SceneHandlerBase<> {
public:
    ShaderFilterHandlerImpl()
    {
        // Both ids lead to this handler, the interface's and the concrete class's; createControls
        // then picks out the interface.
        describe("ShaderFilter",
                 "The ShaderFilter interface is used to describe the rules used to enable and disable groups "
                 "of shaders within a shader profile",
                 registerShaderIcon("zstudio:scene:shaderfilter", IconPicture::Lines, "#80C0C0").get(),
                 {ShaderFilter::kIID, ZRender::CShaderFilter::kCLSID});
        mPage = createPageDesc("ShaderFilter", nullptr, nullptr, "zstudio/scene/shaderfilter");
        mVariables = createSimpleControlDesc<VariableHandlerImpl>("Variables");
        mStates = createSimpleControlDesc<StateHandlerImpl>("States");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Without this test a filter shown under both ids would be given its page twice. Success
        // tells the caller that there was nothing to add.
        if (id != ShaderFilter::kIID)
            return ZUtils::kSuccess;
        // The lists are passed as variables first, then states. There is no check here for an
        // empty filter, unlike the shader class page, which is left out when it has no rows.
        return buildEntryListPage(id, object, page, mPage.get(), {mVariables.get(), mStates.get()});
    }

private:
    // Made once in the constructor and passed as plain pointers for each page, so they have to
    // stay alive as long as the handler does.
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<SimpleControlDesc<VariableHandlerImpl>> mVariables;
    ZUtils::Ptr<SimpleControlDesc<StateHandlerImpl>> mStates;
};

// A single object registers all three classes, each under its own id: the handler, the interface
// description and the class description.
const SceneEditorClasses<ShaderFilterHandlerImpl, SceneInterfaceDescOf<ShaderFilter>,
                         SceneClassDescOf<ZRender::CShaderFilter>>
    sShaderFilterClasses(kShaderFilterHandlerClass, ShaderFilter::kIID, "ZRender::ShaderFilter",
                         ZRender::CShaderFilter::kCLSID, "ZRender::CShaderFilter", "zsscene");

} // namespace

} // namespace ZStudio
