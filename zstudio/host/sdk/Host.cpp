#include "zstudiohost/Host.h"

#include <filesystem>

#include <QCoreApplication>

#include "ActionManagerImpl.h"
#include "CameraNavigatorImpl.h"
#include "CreateObjectCommand.h"
#include "DescFactories.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "EntryQueriesImpl.h"
#include "GizmoPartImpl.h"
#include "HistoryCommands.h"
#include "HostDescriptions.h"
#include "HostGroups.h"
#include "HostPaletteImpl.h"
#include "HostPreferencesImpl.h"
#include "HostServicesImpl.h"
#include "HostWatchers.h"
#include "IntersectionQueryImpl.h"
#include "KeyBindingServiceImpl.h"
#include "MediaRegistriesImpl.h"
#include "MessageServiceImpl.h"
#include "ObjectListsImpl.h"
#include "PointerToolImpl.h"
#include "PopupMenuImpl.h"
#include "ProgressDialogImpl.h"
#include "ProjectArchive.h"
#include "RenameEntryAction.h"
#include "ScreenManagerImpl.h"
#include "ScriptEditorImpl.h"
#include "SimulationClock.h"
#include "TreeDisplayImpl.h"
#include "ViewportDrawing.h"
#include "ZoomCommands.h"
#include "zio/URIManager.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/VariantImpl.h"
#include "zstore/DatabaseManager.h"
#include "zsys23.h"
#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"

namespace ZStudioHost {

namespace {

template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

} // namespace

// Every class of the host, installed for the host's lifetime.
struct Host::Registrations {
    NewEachTime<ZStudio::VariantImpl> variant{ZStudio::kVariantClass, "ZStudioHost::Variant", "Variant"};
    Singleton<MessageServiceImpl> messages{kMessageServiceClass, "ZStudioHost::MessageService", "Message service"};
    Singleton<CentralObjectImpl> central{ZStudio::kCentralObjectClass, "ZStudioHost::CentralObject", "Central object"};
    Singleton<EntryManagerImpl> entries{ZStudio::kEntryManagerClass, "ZStudioHost::EntryManager", "Entry manager"};
    Singleton<ObjectServiceImpl> objects{ZStudio::kObjectServiceClass, "ZStudioHost::ObjectService", "Object service"};
    Singleton<ActionManagerImpl> actions{ZStudio::kActionManagerClass, "ZStudioHost::ActionManager", "Undo history"};
    NewEachTime<CompoundActionImpl> compound{ZStudio::kCompoundActionClass, "ZStudioHost::CompoundAction",
                                             "Compound action"};
    Singleton<ValueChangeServiceImpl> changes{ZStudio::kValueChangeServiceClass, "ZStudioHost::ValueChangeService",
                                              "Value changes"};
    Singleton<SelectionServiceImpl> selection{ZStudio::kSelectionServiceClass, "ZStudioHost::SelectionService",
                                              "Selection"};
    Singleton<OriginServiceImpl> origin{ZStudio::kOriginServiceClass, "ZStudioHost::OriginService", "Origin"};
    NewEachTime<ProgressDialogImpl> progress{ZStudio::kProgressDialogClass, "ZStudioHost::ProgressDialog",
                                             "Progress dialog"};
    ZUtils::FactoryRegistration<ArchiveCodecFactory> archive{ZStudio::kArchiveCodecClass, "ZStudioHost::ArchiveCodec",
                                                             "Archive codec"};
    NewEachTime<RenameEntryAction> renames{kRenameEntryActionClass, "ZStudioHost::RenameEntryAction", "Rename"};
    Singleton<CommandExecutorImpl> commands{ZStudio::kCommandExecutorClass, "ZStudioHost::CommandExecutor",
                                            "Command executor"};
    Singleton<ToolServiceImpl> tools{ZStudio::kToolServiceClass, "ZStudioHost::ToolService", "Viewport tools"};
    Singleton<PreferenceManagerImpl> preferences{ZStudio::kPreferenceManagerClass, "ZStudioHost::PreferenceManager",
                                                 "Preferences"};
    Singleton<BackgroundTaskServiceImpl> tasks{ZStudio::kBackgroundTaskServiceClass,
                                               "ZStudioHost::BackgroundTaskService", "Background tasks"};
    Singleton<MainWindowServiceImpl> window{ZStudio::kMainWindowServiceClass, "ZStudioHost::MainWindowService",
                                            "Main window"};
    Singleton<WindowHelpImpl> help{ZStudio::kWindowHelpClass, "ZStudioHost::WindowHelp", "Window help"};
    Singleton<DockAreaImpl> docks{ZStudio::kDockAreaClass, "ZStudioHost::DockArea", "Dock area"};
    NewEachTime<TreeDisplayImpl> treeDisplays{ZStudio::kTreeDisplayClass, "ZStudioHost::TreeDisplay", "Tree display"};
    Singleton<DrawingServiceImpl> drawing{ZStudio::kDrawingServiceClass, "ZStudioHost::DrawingService", "Drawing"};
    Singleton<HostPaletteImpl> palette{kHostPaletteClass, "ZStudioHost::Palette", "Palette"};
    Singleton<IconRegistryImpl> icons{ZStudio::kIconRegistryClass, "ZStudioHost::IconRegistry", "Icons"};
    NewEachTime<IconImageImpl> iconImages{ZStudio::kIconImageClass, "ZStudioHost::IconImage", "Icon image"};
    NewEachTime<IconEntryImpl> iconEntries{ZStudio::kIconEntryClass, "ZStudioHost::IconEntry", "Icon entry"};
    NewEachTime<IconImpl> iconObjects{ZStudio::kIconClass, "ZStudioHost::Icon", "Icon"};
    NewEachTime<CreateObjectCommand> create{ZStudio::kCreateObjectCommand, "ZStudioHost::CreateObjectCommand",
                                            "Create an object"};
    NewEachTime<SetParentCommand> setParent{ZStudio::kSetParentCommand, "ZStudioHost::SetParentCommand",
                                            "Set an entry's parent"};
    NewEachTime<ZoneCreatedCommand> zoneCreated{ZStudio::kZoneCreatedCommand, "ZStudioHost::ZoneCreatedCommand",
                                                "Zone created"};
    NewEachTime<OpenEntryCommand> open{ZStudio::kOpenEntryCommand, "ZStudioHost::OpenEntryCommand", "Open an entry"};
    NewEachTime<EditEntryCommand> edit{ZStudio::kEditVerb, "ZStudioHost::EditEntryCommand", "Edit an entry"};
    NewEachTime<ZoomActiveViewCommand> zoomActive{ZStudio::kZoomActiveViewCommand, "ZStudioHost::ZoomActiveView",
                                                  "Zoom Active View"};
    NewEachTime<ZoomAllViewsCommand> zoomAll{ZStudio::kZoomAllViewsCommand, "ZStudioHost::ZoomAllViews",
                                             "Zoom All Views"};
    NewEachTime<ObjectListImpl> lists{ZStudio::kObjectListClass, "ZStudioHost::ObjectList", "Object list"};
    NewEachTime<ObjectSetImpl> sets{ZStudio::kObjectSetClass, "ZStudioHost::ObjectSet", "Object set"};
    NewEachTime<TextValueImpl> texts{ZStudio::kTextValueClass, "ZStudioHost::TextValue", "Text value"};
    NewEachTime<CommandItemImpl> items{ZStudio::kCommandItemClass, "ZStudioHost::CommandItem", "Menu item"};
    NewEachTime<PopupMenuImpl> popupMenus{ZStudio::kPopupMenuClass, "ZStudioHost::PopupMenu", "Popup menu"};
    Singleton<EntryMenuServiceImpl> entryMenus{ZStudio::kEntryMenuServiceClass, "ZStudioHost::EntryMenuService",
                                               "Entry menus"};
    NewEachTime<InterfaceCommandServiceImpl> interfaceCommands{ZStudio::kInterfaceCommandServiceClass,
                                                               "ZStudioHost::InterfaceCommands", "Interface commands"};
    NewEachTime<GroupDescImpl> groupDescs{ZStudio::kGroupDescClass, "ZStudioHost::GroupDesc", "Page description"};
    NewEachTime<TextDescImpl> textDescs{ZStudio::kTextValueDescClass, "ZStudioHost::TextDesc", "Text"};
    NewEachTime<PlainDescImpl> plainDescs{ZStudio::kPlainValueDescClass, "ZStudioHost::PlainDesc", "Plain value"};
    NewEachTime<ColourDescImpl> colourDescs{ZStudio::kColourValueDescClass, "ZStudioHost::ColourDesc", "Colour"};
    NewEachTime<RangeDescImpl> rangeDescs{ZStudio::kRangeValueDescClass, "ZStudioHost::RangeDesc", "Number"};
    NewEachTime<ChoiceDescImpl> choiceDescs{ZStudio::kChoiceValueDescClass, "ZStudioHost::ChoiceDesc", "Choice"};
    NewEachTime<ObjectDescImpl> objectDescs{ZStudio::kObjectValueDescClass, "ZStudioHost::ObjectDesc", "Object"};
    NewEachTime<MatrixDescImpl> matrixDescs{ZStudio::kMatrixValueDescClass, "ZStudioHost::MatrixDesc", "Matrix"};
    NewEachTime<ObjectFilterImpl> filters{ZStudio::kObjectFilterClass, "ZStudioHost::ObjectFilter", "Object filter"};
    Singleton<DatabaseServiceImpl> databases{ZStudio::kDatabaseServiceClass, "ZStudioHost::DatabaseService",
                                             "Databases"};
    NewEachTime<ControlGroupImpl> groups{ZStudio::kInterfaceControlGroupClass, "ZStudioHost::InterfaceGroup",
                                         "Interface group"};
    NewEachTime<ZStudio::EntryControlImpl> entryControls{ZStudio::kEntryControlClass, "ZStudioHost::EntryControl",
                                                         "Entry control"};
    NewEachTime<ValueWatcherImpl> watchers{ZStudio::kValueWatcherClass, "ZStudioHost::ValueWatcher", "Watcher"};
    NewEachTime<SourceValueConstraintImpl> constraints{ZStudio::kSourceValueConstraintClass,
                                                       "ZStudioHost::SourceConstraint", "Source constraint"};
    NewEachTime<UndoCommand> undo{ZStudio::kUndoCommandClass, "ZStudioHost::UndoCommand", "Undo"};
    NewEachTime<RedoCommand> redo{ZStudio::kRedoCommandClass, "ZStudioHost::RedoCommand", "Redo"};
    NewEachTime<LowerBoundConstraintImpl> lowerBounds{ZStudio::kLowerBoundConstraintClass,
                                                      "ZStudioHost::LowerBoundConstraint", "Lower bound"};
    NewEachTime<RemainderConstraintImpl> remainders{ZStudio::kRemainderConstraintClass,
                                                    "ZStudioHost::RemainderConstraint", "Within a remainder"};
    NewEachTime<MultiValueWatcherImpl> valueWatchers{ZStudio::kMultiValueWatcherClass, "ZStudioHost::MultiValueWatcher",
                                                     "Values that follow each other"};
    NewEachTime<ForeignValueConstraintImpl> foreignConstraints{
        ZStudio::kForeignValueConstraintClass, "ZStudioHost::ForeignValueConstraint", "Value set from another object"};
    Singleton<MediaHandlerRegistryImpl> media{ZStudio::kMediaHandlerRegistryClass, "ZStudioHost::MediaHandlerRegistry",
                                              "Media viewer plug-ins"};
    Singleton<MediaViewerRegistryImpl> viewers{ZStudio::kMediaViewerRegistryClass, "ZStudioHost::MediaViewerRegistry",
                                               "Media viewers"};
    NewEachTime<CameraNavigatorImpl> navigators{ZStudio::kCameraNavigatorClass, "ZStudioHost::CameraNavigator",
                                                "Camera navigator"};
    NewEachTime<DescObjectFactoryImpl> objectFactories{ZStudio::kDescObjectFactoryClass, "ZStudioHost::ObjectFactory",
                                                       "Copies of objects"};
    NewEachTime<DescActionFactoryImpl> actionFactories{ZStudio::kDescActionFactoryClass, "ZStudioHost::ActionFactory",
                                                       "New objects of a class"};
    Singleton<ScriptEditorServiceImpl> scripts{ZStudio::kScriptEditorServiceClass, "ZStudioHost::ScriptEditorService",
                                               "Script editor"};
    Singleton<PointerToolImpl> pointer{ZStudio::kPointerToolClass, "ZStudioHost::PointerTool", "Select"};
    Singleton<ScreenManagerImpl> screens{ZStudio::kScreenManagerClass, "ZStudioHost::ScreenManager", "Screens"};
    NewEachTime<IntersectionQueryImpl> intersections{ZStudio::kIntersectionQueryClass, "ZStudioHost::IntersectionQuery",
                                                     "Intersection query"};
    // The gizmo parts the visualisers draw with.
    NewEachTime<GizmoPartImpl> gizmoParts{ZStudio::kGizmoPartClass, "ZStudioHost::GizmoPart", "Gizmo part"};
    NewEachTime<MeshGizmoPartImpl> meshGizmoParts{ZStudio::kSecondGizmoPartClass, "ZStudioHost::MeshGizmoPart",
                                                  "Gizmo part with a mesh"};
    NewEachTime<LineSetImpl> lineSets{ZStudio::kLineSetClass, "ZStudioHost::LineSet", "Gizmo lines"};
    NewEachTime<LineSetHolderImpl> lineSetHolders{ZStudio::kLineSetHolderClass, "ZStudioHost::LineSetHolder",
                                                  "Gizmo line sets"};
    // The key bindings of the host and the plug-ins.
    Singleton<KeyBindingServiceImpl> keys{ZStudio::kKeyBindingServiceClass, "ZStudioHost::KeyBindingService",
                                          "Key bindings"};
    NewEachTime<KeyBindingImpl> keyBindings{ZStudio::kKeyBindingClass, "ZStudioHost::KeyBinding", "Key binding"};
    // The engine's tick while the simulation runs (made last: it uses the classes above).
    SimulationClock simulation;
};

namespace {

void registerHostPreferences()
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> preferences(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::Variant> edge = ZStudio::newVariant();
    ZUtils::Ptr<ZStudio::Value> size;
    if (preferences && edge && ZUtils::succeeded(edge->setFloat(1.0f)))
        preferences->registerPreference(ZStudio::kNewRegionSizePreference, "zstudio:host:newRegionSize",
                                        "Edge of new regions", edge.get(), size.put());
}

} // namespace

Host::Host() : mRegistrations(std::make_unique<Registrations>())
{
    // The editor opens databases to edit them, not to run them: the open actions that a
    // database holds (the explorer's start-up, which takes over the Screen's scene,
    // enables its navigator and lets it move the camera and rewrite its clips) are held
    // back for as long as the host runs.
    if (ZStore::CDatabaseManager databases; databases)
        databases->holdOpenActions();
    // The installation root is the folder above the programs' one, as the explorer's:
    // what the libraries keep under it (the planets' clip cache in "data/cache") goes
    // there, whatever folder the editor was started in.
    if (ZIO::CURIManager uris; uris) {
        std::error_code error;
        const std::filesystem::path root =
            std::filesystem::weakly_canonical(QCoreApplication::applicationDirPath().toStdString() + "/..", error);
        if (!error)
            uris->setRoot(root.string().c_str());
    }
    registerHostPreferences();
    mClock.start();
    mPeriodic.setInterval(kPeriodMilliseconds);
    QObject::connect(&mPeriodic, &QTimer::timeout, [this] { sendPeriodic(); });
    mPeriodic.start();
}

Host::~Host()
{
    mPeriodic.stop();
    // The media viewers' windows, the open database's entries and the undo history go
    // before the classes.
    if (ZUtils::Ptr<ZStudio::MediaViewerRegistry> viewers(ZStudio::kMediaViewerRegistryClass);
        auto* windows = dynamic_cast<MediaViewerRegistryImpl*>(viewers.get()))
        windows->closeAll();
    hostActions()->clear();
    if (ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass); origin)
        origin->setOrigin(nullptr);
    hostEntries()->close();
    ViewportDrawing::shared().end();
}

void Host::sendPeriodic()
{
    // The engine posts notices (a plan's changes, finished loads ...) to be delivered on
    // this thread when it polls, as the explorer's frame loop does.
    ZIF_PollTasks();
    const double seconds = static_cast<double>(mClock.restart()) / 1000.0;
    ZUtils::Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    ZMessage::CMessage message;
    if (!central || !messages || !message)
        return;
    message->setType(ZStudio::kPeriodicMessage);
    message->addFloatField(ZStudio::kElapsedSecondsField, static_cast<float>(seconds));
    messages->send(central.get(), nullptr, message.get());
}

bool Host::loadRegistry(const std::string& path, std::string* problem)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    ZUtils::CFactoryManager manager;
    if (error || !manager || !std::filesystem::is_regular_file(file, error) ||
        ZUtils::failed(manager->loadRegistry(file.string().c_str(), nullptr, nullptr))) {
        *problem = "The component registry \"" + path + "\" could not be read.";
        return false;
    }
    return true;
}

} // namespace ZStudioHost
