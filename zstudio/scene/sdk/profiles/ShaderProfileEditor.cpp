// The shader profile's editor objects: the page "ShaderProfile" of three lists, its
// variables (a check box each: ticking or clearing one writes the variable into the
// profile as one undo step), its named shader classes (name, type, priority, filter
// and class) and its renderables; the commands of its context menu, "Select As Main
// Shader Profile" (the profile of the engine Screen's scene context, which the
// editor's views render with) and "Rebuild" (every chosen class of the profile, or of
// the main profile when no profile is named, is prepared again at its next use; Ctrl+F7);
// the interface and class descriptions. An object the profile holds is listed by its
// entry's name, "<embedded>" when it has no entry of its own, "<null>" for none; a right
// click on its cell offers that entry's own commands. The handler names the shader
// state values as internal (they live inside shader classes) and offers the main
// profile's preference under "Scene", "Shaders", "Profile".
#include <string>

#include <QTreeWidgetItem>

#include "EntryChanges.h"
#include "EntryLists.h"
#include "ListItems.h"
#include "PageLists.h"
#include "ShaderIcons.h"
#include "SymbolNames.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zrender/ShaderStateValue.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/CommandBases.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/PreferenceBases.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/ProgramEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

using ZRender::ShaderProfile;

// The page's lists and rows, the commands and the preference.
namespace StdObjShaderProfileHelpers {

// A variable ticked or cleared: redo writes the new state, undo the one before.
class SetVariableAction final : public ActionBase<> {
public:
    SetVariableAction(Entry* profile, uint32_t symbol, bool value)
        : ActionBase(std::string(value ? "Set " : "Clear ") + symbolName(symbol)), mProfile(profile), mSymbol(symbol),
          mValue(value)
    {}
    ZUtils::Result undo() override { return write(!mValue); }
    ZUtils::Result redo() override { return write(mValue); }

private:
    ZUtils::Result write(bool value)
    {
        ZUtils::Ptr<ShaderProfile> profile = entryObject<ShaderProfile>(mProfile.get());
        if (!profile)
            return ZUtils::kFailure;
        return settleChange(profile->setVariable(mSymbol, value), {mProfile.get()});
    }

    ZUtils::Ptr<Entry> mProfile;
    uint32_t mSymbol;
    bool mValue;
};

// A variable's check-box row (name, description), made with the profile's state.
class VariableItem final : public QTreeWidgetItem {
public:
    VariableItem(uint32_t symbol, const char* description, bool value) : mSymbol(symbol)
    {
        setText(0, QString::fromStdString(symbolName(symbol)));
        setText(1, QString::fromUtf8(description ? description : ""));
        setFlags(flags() | Qt::ItemIsUserCheckable);
        setCheckState(0, value ? Qt::Checked : Qt::Unchecked);
    }
    uint32_t symbol() const { return mSymbol; }

private:
    uint32_t mSymbol;
};

class VariablesHandlerImpl final : public ObjectListHandler<ShaderProfile> {
public:
    VariablesHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kProfileVariableListName, {"Name", "Description"}, {150, -1}, true)
    {
        QObject::connect(mList.data(), &QTreeWidget::itemChanged, mList.data(),
                         [this](QTreeWidgetItem* item, int column) {
                             if (auto* variable = dynamic_cast<VariableItem*>(item); variable && column == 0)
                                 ticked(variable);
                         });
        start();
    }

private:
    // The rows are filled before they join the list, so that filling is no change.
    void fillFrom(ShaderProfile* profile, QTreeWidget* list) override
    {
        ZUtils::Ptr<ZUtils::SymbolIDCollector> variables;
        if (ZUtils::failed(profile->getVariables(variables.put())) || !variables)
            return;
        ZUtils::forEachItem(variables.get(), [&](uint32_t symbol) {
            bool value = false;
            const char* description = nullptr;
            profile->getVariableInfo(symbol, value, description);
            list->addTopLevelItem(new VariableItem(symbol, description, value));
        });
    }

    // Writes the box's state when the profile holds another.
    void ticked(VariableItem* item)
    {
        ZUtils::Ptr<ShaderProfile> profile = entryObject<ShaderProfile>(mEntry);
        if (!profile)
            return;
        const bool wanted = item->checkState(0) == Qt::Checked;
        bool held = wanted;
        profile->getVariable(item->symbol(), held);
        if (held == wanted)
            return;
        auto action = ZUtils::make<SetVariableAction>(mEntry, item->symbol(), wanted);
        if (action)
            recordAction(action.get());
    }
};

// A named shader class: its name, type and priority, its filter (column 3) and its
// shader class (column 4), whose cells offer their entries' commands.
class ShaderClassItem final : public ContextMenuListItem {
public:
    ShaderClassItem(QTreeWidget* list, uint32_t name, uint32_t type, uint32_t priority, ZRender::ShaderFilter* filter,
                    ZRender::ShaderClass* shaderClass)
        : ContextMenuListItem(list)
    {
        setText(0, QString::fromStdString(symbolName(name)));
        setText(1, QString::fromStdString(symbolName(type)));
        // Sorted as text, as the other columns.
        setText(2, QStringLiteral("%1").arg(priority));
        mFilter.setObject(filter);
        mFilter.fillListViewItem(this, 3);
        mShaderClass.setObject(shaderClass);
        mShaderClass.fillListViewItem(this, 4);
    }

    void addContextCommands(QMenu* menu, int column) override
    {
        if (column == 3)
            mFilter.addContextCommands(menu);
        else if (column == 4)
            mShaderClass.addContextCommands(menu);
    }

private:
    EntryListItemBase mFilter;
    EntryListItemBase mShaderClass;
};

// A renderable of the profile, whose cell offers its entry's commands.
class RenderableItem final : public ContextMenuListItem {
public:
    RenderableItem(QTreeWidget* list, ZRender::Renderable* renderable) : ContextMenuListItem(list)
    {
        mRenderable.setObject(renderable);
        mRenderable.fillListViewItem(this, 0);
    }

    void addContextCommands(QMenu* menu, int column) override
    {
        if (column == 0)
            mRenderable.addContextCommands(menu);
    }

private:
    EntryListItemBase mRenderable;
};

class ShaderClassHandlerImpl final : public ObjectListHandler<ShaderProfile>, private QListViewSS {
public:
    ShaderClassHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kProfileShaderClassListName,
                            {"Name", "Type", "Priority", "Filter", "Shader Class"}, {150, 60, 30, 60, -1}, true),
          QListViewSS(mList.data())
    {
        mList->setMinimumHeight(90);
        mList->setMaximumHeight(QWIDGETSIZE_MAX);
        start();
    }

private:
    void fillFrom(ShaderProfile* profile, QTreeWidget* list) override
    {
        ZUtils::Ptr<ZUtils::SymbolIDCollector> names;
        if (ZUtils::failed(profile->getShaderClasses(names.put())) || !names)
            return;
        ZUtils::forEachItem(names.get(), [&](uint32_t name) {
            uint32_t type = 0;
            uint32_t priority = 0;
            ZUtils::Ptr<ZRender::ShaderFilter> filter;
            ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
            profile->getShaderClass(name, type, priority, filter.put(), shaderClass.put());
            new ShaderClassItem(list, name, type, priority, filter.get(), shaderClass.get());
        });
    }
};

class RenderableHandlerImpl final : public ObjectListHandler<ShaderProfile>, private QListViewSS {
public:
    RenderableHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kProfileRenderableListName, {"Renderable"}, {-1}, true),
          QListViewSS(mList.data())
    {
        start();
    }

private:
    // Up to the first object that is no renderable.
    void fillFrom(ShaderProfile* profile, QTreeWidget* list) override
    {
        ZUtils::Ptr<ZUtils::UnknownCollector> renderables;
        if (ZUtils::failed(profile->getRenderables(renderables.put())) || !renderables)
            return;
        ZUtils::forEachItem(renderables.get(), [&](ZUtils::Unknown* object) {
            ZUtils::Ptr<ZRender::Renderable> renderable;
            if (ZUtils::failed(renderable.query(object)) || !renderable)
                return false;
            new RenderableItem(list, renderable.get());
            return true;
        });
    }
};

// The icon of shader profiles and of their Rebuild command, registered under its key.
ZUtils::Ptr<Icon> shaderProfileIcon()
{
    return registerShaderIcon("zstudio:scene:shaderprofile", IconPicture::Cards, "#C0A040");
}

// The scene context of the engine's Screen; null without one.
ZUtils::Ptr<ZScene::SceneContext> mainSceneContext()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> scene;
    if (!screen || ZUtils::failed(screen->getSceneContext(scene.put())))
        scene.reset();
    return scene;
}

class SelectAsMainProfileCmd final : public CommandBase<> {
public:
    SelectAsMainProfileCmd() { setText("Select a ShaderProfile to be the main one"); }

    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        ZUtils::Ptr<ShaderProfile> profile =
            entryObject<ShaderProfile>(messageObject<Entry>(context, kEntryField).get());
        ZUtils::Ptr<ZScene::SceneContext> scene = mainSceneContext();
        if (!profile || !scene)
            return ZUtils::kFailure;
        scene->setProfile(profile.get());
        // The preference shows the new main profile.
        ZUtils::Ptr<PreferenceRegistry> registry(kPreferenceManagerClass);
        ZUtils::Ptr<Value> preference;
        ZUtils::Ptr<Variant> chosen = newVariant();
        if (registry && ZUtils::succeeded(registry->findPreference(kMainShaderProfilePreference, preference.put())) &&
            preference && chosen && ZUtils::succeeded(chosen->setObject(profile.get())))
            preference->setValue(chosen.get());
        return ZUtils::kSuccess;
    }
};

// The host's preference of the main profile, registered once by the profile handler: a
// profile chosen there becomes the main profile.
class ShaderProfilePreference final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ShaderProfilePreference()
    {
        ZUtils::Ptr<PreferenceRegistry> registry(kPreferenceManagerClass);
        if (!registry || ZUtils::failed(registry->registerObjectPreference(
                             kMainShaderProfilePreference, "zstudio:scene:selectAsMainProfile", "Shader Profile",
                             ShaderProfile::kIID, mValue.put())))
            mValue.reset();
        mMessages = getMessageService();
        if (mValue && mMessages)
            mMessages->subscribe(static_cast<Control*>(mValue.get()), this);
    }
    // The registered preference, as a group of the Preferences dialog holds it.
    Control* control() const { return mValue.get(); }
    // Leaves the preference before the handler goes.
    void leave()
    {
        if (mValue && mMessages)
            mMessages->unsubscribe(static_cast<Control*>(mValue.get()), this);
        mValue.reset();
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<Variant> held;
        ZUtils::Ptr<ZUtils::Unknown> object;
        ZUtils::Ptr<ShaderProfile> profile;
        if (!mValue || !message || message->getType() != kValueChangedMessage ||
            ZUtils::failed(mValue->getValue(held.put())) || !held || ZUtils::failed(held->getObject(object.put())) ||
            !object || ZUtils::failed(profile.query(object.get())))
            return ZUtils::kSuccess;
        if (ZUtils::Ptr<ZScene::SceneContext> scene = mainSceneContext())
            scene->setProfile(profile.get());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<Value> mValue;
    ZUtils::Ptr<MessageService> mMessages;
};

class ShaderProfileRebuildCmd final : public ImmediateCommandBase<> {
public:
    ShaderProfileRebuildCmd()
    {
        setName("zstudio:scene:shaderprofile.rebuild");
        setText("Rebuild a ShaderProfile");
        setTip("Rebuild a ShaderProfile");
        setShortcut("Ctrl+F7");
        // The shader profile's icon, also when the host makes its commands before the
        // profile's handler.
        if (ZUtils::Ptr<Icon> icon = shaderProfileIcon())
            setIcon(icon.get());
    }

    // The named profile (no other when the entry is none), else the main one.
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        ZUtils::Ptr<Entry> entry = messageObject<Entry>(context, kEntryField);
        ZUtils::Ptr<ShaderProfile> profile;
        if (entry) {
            profile = entryObject<ShaderProfile>(entry.get());
        } else if (ZUtils::Ptr<ZScene::SceneContext> scene = mainSceneContext()) {
            if (ZUtils::failed(scene->getProfile(profile.put())))
                profile.reset();
        }
        if (!profile)
            return ZUtils::kFailure;
        const char* name = entry ? (entry->getName() && *entry->getName() ? entry->getName() : "<unnamed>") : "<null>";
        Z_LOG_INFO("zstudio", "Rebuild Shader Profile %s", name);
        return profile->resetPrepared();
    }
};

} // namespace StdObjShaderProfileHelpers

class ShaderProfileHandlerImpl final : public SceneHandlerBase<InternalsPlugin, PreferencePlugin> {
public:
    ShaderProfileHandlerImpl()
    {
        describe("ShaderProfile", "Shader profile", StdObjShaderProfileHelpers::shaderProfileIcon().get(),
                 {ShaderProfile::kIID, ZRender::CShaderProfile::kCLSID});
        mPage = createPageDesc("ShaderProfile", nullptr, nullptr, "zstudio/scene/shaderprofile");
        mVariables = createSimpleControlDesc<StdObjShaderProfileHelpers::VariablesHandlerImpl>("Variables");
        mShaderClasses = createSimpleControlDesc<StdObjShaderProfileHelpers::ShaderClassHandlerImpl>("Shader Classes");
        mRenderables = createSimpleControlDesc<StdObjShaderProfileHelpers::RenderableHandlerImpl>("Renderables");
        mMainProfile = ZUtils::make<StdObjShaderProfileHelpers::ShaderProfilePreference>();
        mPreferences = createPreferenceGroup("Scene", "Shaders", "Profile", nullptr, nullptr, 0);
        if (mPreferences && mMainProfile && mMainProfile->control())
            mPreferences->addControl(mMainProfile->control());
    }
    ~ShaderProfileHandlerImpl() override
    {
        if (mMainProfile)
            mMainProfile->leave();
    }

    // The shader state values are parts of the shader classes, never objects of their own.
    ZUtils::Result registerInternals(ZUtils::UUIDCollector* registry) override
    {
        for (const ZUtils::UUID& id :
             {ZRender::CBoolStateValue::kCLSID, ZRender::CIntStateValue::kCLSID, ZRender::CFloatStateValue::kCLSID})
            registry->add(1, &id);
        return ZUtils::kSuccess;
    }

    ZUtils::Result getPreferences(ZUtils::UnknownCollector* collector) override
    {
        if (!collector)
            return ZUtils::kInvalidData;
        if (ZUtils::Unknown* group = mPreferences.get())
            collector->add(1, &group);
        return ZUtils::kSuccess;
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != ShaderProfile::kIID)
            return ZUtils::kSuccess;
        return buildEntryListPage(id, object, page, mPage.get(),
                                  {mVariables.get(), mShaderClasses.get(), mRenderables.get()});
    }

    // A separator, then "Select As Main Shader Profile" and "Rebuild" on the entry. The
    // host asks the entry's class description, which passes the class id.
    ZUtils::Result addContextCommands(const ZUtils::UUID& id, ZUtils::Unknown* object, ContextMenu* menu) override
    {
        if (!object || !menu || (id != ShaderProfile::kIID && id != ZRender::CShaderProfile::kCLSID))
            return ZUtils::kSuccess;
        menu->addItem(nullptr, 1, 0);
        const struct {
            const ZUtils::UUID& command;
            const char* text;
        } items[] = {{kSelectAsMainProfileCommandClass, "Select As Main Shader Profile"},
                     {kShaderProfileRebuildCommandClass, "Rebuild"}};
        for (const auto& item : items) {
            ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, object);
            ZUtils::Ptr<CommandItem> menuItem =
                createCommandMenuItem(item.command, context.get(), item.text, nullptr, nullptr);
            if (menuItem)
                menu->addItem(menuItem.get(), 1, 0);
        }
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ControlDesc> mVariables;
    ZUtils::Ptr<ControlDesc> mShaderClasses;
    ZUtils::Ptr<ControlDesc> mRenderables;
    ZUtils::Ptr<StdObjShaderProfileHelpers::ShaderProfilePreference> mMainProfile;
    ZUtils::Ptr<PreferenceGroup> mPreferences;
};

// The profile's descriptions: each first level holds the id; the second adds nothing.
using ShaderProfileSceneInterfaceDescBase0 = SceneInterfaceDescOf<ShaderProfile>;
using ShaderProfileSceneInterfaceDescBase = ShaderProfileSceneInterfaceDescBase0;
using CShaderProfileSceneClassDescBase0 = SceneClassDescOf<ZRender::CShaderProfile>;
using CShaderProfileSceneClassDescBase = CShaderProfileSceneClassDescBase0;

const SceneEditorClasses<ShaderProfileHandlerImpl, ShaderProfileSceneInterfaceDescBase,
                         CShaderProfileSceneClassDescBase>
    sShaderProfileClasses(kShaderProfileHandlerClass, ShaderProfile::kIID, "ZRender::ShaderProfile",
                          ZRender::CShaderProfile::kCLSID, "ZRender::CShaderProfile", "zsscene");
const PluginSingleton<StdObjShaderProfileHelpers::SelectAsMainProfileCmd> sSelectAsMain(
    kSelectAsMainProfileCommandClass, "ZStudio::StdObjShaderProfileHelpers::SelectAsMainProfileCmd",
    "Select a ShaderProfile to be the main one", "zsscene");
const PluginSingleton<StdObjShaderProfileHelpers::ShaderProfileRebuildCmd> sRebuild(
    kShaderProfileRebuildCommandClass, "ZStudio::StdObjShaderProfileHelpers::ShaderProfileRebuildCmd",
    "Rebuild a ShaderProfile", "zsscene");

} // namespace

} // namespace ZStudio
