/*
 * Installs the host's classes while a Host lives, and drives the engine and its periodic message
 * from a timer. Constructing the Host registers the classes first, because the later steps look
 * services up by class id; then it holds back open actions, sets the installation root, registers
 * the host's preference and starts the clock and timer. Each timer tick polls the engine and sends
 * the central object's message with the measured time. The destructor undoes this in a fixed
 * order: timer, background work, windows, undo history, entries, plug-in look-ups and drawing,
 * with the classes themselves going last.
 */
#include "zstudiohost/Host.h"

#include <filesystem>
#include <string>

#include <QCoreApplication>

#include "ActionManagerImpl.h"
#include "CameraNavigatorImpl.h"
#include "CreateObjectCommand.h"
#include "DeleteObjectCommand.h"
#include "DescFactories.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "EntryQueriesImpl.h"
#include "GizmoPartImpl.h"
#include "HelpCommands.h"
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
#include "MenuBarBuilderImpl.h"
#include "MessageServiceImpl.h"
#include "MoveToolImpl.h"
#include "PointerToolImpl.h"
#include "PopupMenuImpl.h"
#include "ProgressDialogImpl.h"
#include "ProjectArchive.h"
#include "RenameEntryAction.h"
#include "SaveProjectCommand.h"
#include "ScreenManagerImpl.h"
#include "ScriptEditorImpl.h"
#include "SimulationClock.h"
#include "TreeDisplayImpl.h"
#include "ViewportDrawing.h"
#include "ZoomCommands.h"
#include "zio/URIManager.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ObjectListsImpl.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/TextValueImpl.h"
#include "zsdescriptions/VariantImpl.h"
#include "zstore/DatabaseManager.h"
#include "zsys23.h"
#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"

namespace ZStudioHost {

using namespace ZStudio;

namespace {

// One class of the host, registered as "ZStudioHost::<name>" (the name lives as long as
// the registration).
template <class Factory>
class HostClass {
public:
    // The prefix is added here, so the table below gives bare names: "ZoomActiveView" is
    // registered as "ZStudioHost::ZoomActiveView". The registration is handed a pointer into
    // mName, not into the temporary string built here.
    HostClass(const ZUtils::UUID& id, const char* name, const char* description)
        : mName(std::string("ZStudioHost::") + name), mRegistration(id, mName.c_str(), description)
    {}

private:
    // Must stay declared before mRegistration. Members are initialised in declaration order, so
    // the text exists when mName.c_str() is taken, and they are destroyed in reverse, so it is
    // still there while the registration goes. Being const, the string is also never reassigned,
    // which could move its characters.
    const std::string mName;
    const ZUtils::FactoryRegistration<Factory> mRegistration;
};

// For services whose state has to be shared: code that looks the class id up at different times
// must reach the same object. The destructor of Host relies on this when it looks services up
// again to empty them.
template <class T>
using Singleton = HostClass<ZUtils::SingletonFactoryImpl<T>>;
// For classes of which many objects exist side by side, such as undo steps, commands, menu items
// and value descriptions; nothing set on one object shows in the next one created.
template <class T>
using NewEachTime = HostClass<ZUtils::NonAggregatableFactoryImpl<T>>;

} // namespace

// Every class of the host, installed for the host's lifetime.
struct Host::Registrations {
    // Members are constructed from top to bottom and destroyed from bottom to top, so the order of
    // this list is the order of registration and, reversed, of removal. A member that uses other
    // classes while it is constructed or destroyed belongs below them.
    NewEachTime<VariantImpl> variant{kVariantClass, "Variant", "Variant"};
    Singleton<MessageServiceImpl> messages{kMessageServiceClass, "MessageService", "Message service"};
    Singleton<CentralObjectImpl> central{kCentralObjectClass, "CentralObject", "Central object"};
    Singleton<EntryManagerImpl> entries{kEntryManagerClass, "EntryManager", "Entry manager"};
    Singleton<ObjectServiceImpl> objects{kObjectServiceClass, "ObjectService", "Object service"};
    Singleton<ActionManagerImpl> actions{kActionManagerClass, "ActionManager", "Undo history"};
    // Each compound step gathers its own text and child actions, so it cannot be a singleton like
    // the history above it.
    NewEachTime<CompoundActionImpl> compound{kCompoundActionClass, "CompoundAction", "Compound action"};
    Singleton<ValueChangeServiceImpl> changes{kValueChangeServiceClass, "ValueChangeService", "Value changes"};
    Singleton<SelectionServiceImpl> selection{kSelectionServiceClass, "SelectionService", "Selection"};
    // The destructor of Host fetches this service by its class id to set the origin to null, which
    // only has an effect on the instance the rest of the editor used.
    Singleton<OriginServiceImpl> origin{kOriginServiceClass, "OriginService", "Origin"};
    NewEachTime<ProgressDialogImpl> progress{kProgressDialogClass, "ProgressDialog", "Progress dialog"};
    // Names its factory directly instead of going through Singleton or NewEachTime, because
    // ArchiveCodecFactory is itself the factory and not the class to be created.
    HostClass<ArchiveCodecFactory> archive{kArchiveCodecClass, "ArchiveCodec", "Archive codec"};
    NewEachTime<RenameEntryAction> renames{kRenameEntryActionClass, "RenameEntryAction", "Rename"};
    NewEachTime<CreateObjectAction> creations{kCreateObjectActionClass, "CreateObjectAction", "Create"};
    NewEachTime<DeleteObjectAction> deletions{kDeleteObjectActionClass, "DeleteObjectAction", "Delete"};
    NewEachTime<UnbindDependentAction> unbindings{kUnbindDependentActionClass, "UnbindDependentAction", "Disconnect"};
    NewEachTime<RenameEntryCommand> renameCommand{kRenameEntryCommandClass, "RenameEntryCommand", "Rename an entry"};
    Singleton<CommandExecutorImpl> commands{kCommandExecutorClass, "CommandExecutor", "Command executor"};
    Singleton<ToolServiceImpl> tools{kToolServiceClass, "ToolService", "Viewport tools"};
    Singleton<OpenDatabaseServiceImpl> openDatabase{kOpenDatabaseServiceClass, "OpenDatabaseService", "Open database"};
    // Has to be shared: registerHostPreferences drops its own reference on returning, and what it
    // registered must be found by whoever looks the manager up later.
    Singleton<PreferenceManagerImpl> preferences{kPreferenceManagerClass, "PreferenceManager", "Preferences"};
    NewEachTime<PreferenceGroupImpl> preferenceGroups{kPreferenceGroupClass, "PreferenceGroup", "Preference group"};
    Singleton<BackgroundTaskServiceImpl> tasks{kBackgroundTaskServiceClass, "BackgroundTaskService",
                                               "Background tasks"};
    Singleton<MainWindowServiceImpl> window{kMainWindowServiceClass, "MainWindowService", "Main window"};
    Singleton<WindowHelpImpl> help{kWindowHelpClass, "WindowHelp", "Window help"};
    Singleton<DockAreaImpl> docks{kDockAreaClass, "DockArea", "Dock area"};
    NewEachTime<TreeDisplayImpl> treeDisplays{kTreeDisplayClass, "TreeDisplay", "Tree display"};
    NewEachTime<MenuBarBuilderImpl> menuBars{kMenuBarBuilderClass, "MenuBarBuilder", "Menu bar builder"};
    Singleton<DrawingServiceImpl> drawing{kDrawingServiceClass, "DrawingService", "Drawing"};
    Singleton<HostPaletteImpl> palette{kHostPaletteClass, "Palette", "Palette"};
    Singleton<IconRegistryImpl> icons{kIconRegistryClass, "IconRegistry", "Icons"};
    NewEachTime<IconImageImpl> iconImages{kIconImageClass, "IconImage", "Icon image"};
    NewEachTime<IconEntryImpl> iconEntries{kIconEntryClass, "IconEntry", "Icon entry"};
    NewEachTime<IconImpl> iconObjects{kIconClass, "Icon", "Icon"};
    NewEachTime<CreateObjectCommand> create{kCreateObjectCommand, "CreateObjectCommand", "Create an object"};
    NewEachTime<DeleteObjectCommand> remove{kDeleteObjectCommand, "DeleteObjectCommand", "Delete an object"};
    NewEachTime<RemoveSelectionCommand> removeSelection{kRemoveSelectionCommandClass, "RemoveSelectionCommand",
                                                        "Delete the selected objects"};
    NewEachTime<SetParentCommand> setParent{kSetParentCommand, "SetParentCommand", "Set an entry's parent"};
    NewEachTime<ZoneCreatedCommand> zoneCreated{kZoneCreatedCommand, "ZoneCreatedCommand", "Zone created"};
    NewEachTime<OpenEntryCommand> open{kOpenEntryCommand, "OpenEntryCommand", "Open an entry"};
    NewEachTime<EditEntryCommand> edit{kEditVerb, "EditEntryCommand", "Edit an entry"};
    NewEachTime<ZoomActiveViewCommand> zoomActive{kZoomActiveViewCommand, "ZoomActiveView", "Zoom Active View"};
    NewEachTime<ZoomAllViewsCommand> zoomAll{kZoomAllViewsCommand, "ZoomAllViews", "Zoom All Views"};
    NewEachTime<ObjectListImpl> lists{kObjectListClass, "ObjectList", "Object list"};
    NewEachTime<ObjectSetImpl> sets{kObjectSetClass, "ObjectSet", "Object set"};
    NewEachTime<TextValueImpl> texts{kTextValueClass, "TextValue", "Text value"};
    NewEachTime<CommandItemImpl> items{kCommandItemClass, "CommandItem", "Menu item"};
    NewEachTime<PopupMenuImpl> popupMenus{kPopupMenuClass, "PopupMenu", "Popup menu"};
    Singleton<EntryMenuServiceImpl> entryMenus{kEntryMenuServiceClass, "EntryMenuService", "Entry menus"};
    NewEachTime<InterfaceCommandServiceImpl> interfaceCommands{kInterfaceCommandServiceClass, "InterfaceCommands",
                                                               "Interface commands"};
    NewEachTime<GroupDescImpl> groupDescs{kGroupDescClass, "GroupDesc", "Page description"};
    NewEachTime<TextDescImpl> textDescs{kTextValueDescClass, "TextDesc", "Text"};
    NewEachTime<PlainDescImpl> plainDescs{kPlainValueDescClass, "PlainDesc", "Plain value"};
    NewEachTime<ColourDescImpl> colourDescs{kColourValueDescClass, "ColourDesc", "Colour"};
    NewEachTime<RangeDescImpl> rangeDescs{kRangeValueDescClass, "RangeDesc", "Number"};
    NewEachTime<ChoiceDescImpl> choiceDescs{kChoiceValueDescClass, "ChoiceDesc", "Choice"};
    NewEachTime<ObjectDescImpl> objectDescs{kObjectValueDescClass, "ObjectDesc", "Object"};
    NewEachTime<MatrixDescImpl> matrixDescs{kMatrixValueDescClass, "MatrixDesc", "Matrix"};
    NewEachTime<ObjectFilterImpl> filters{kObjectFilterClass, "ObjectFilter", "Object filter"};
    Singleton<DatabaseServiceImpl> databases{kDatabaseServiceClass, "DatabaseService", "Databases"};
    NewEachTime<ControlGroupImpl> groups{kInterfaceControlGroupClass, "InterfaceGroup", "Interface group"};
    NewEachTime<EntryControlImpl> entryControls{kEntryControlClass, "EntryControl", "Entry control"};
    NewEachTime<ValueWatcherImpl> watchers{kValueWatcherClass, "ValueWatcher", "Watcher"};
    NewEachTime<SourceValueConstraintImpl> constraints{kSourceValueConstraintClass, "SourceConstraint",
                                                       "Source constraint"};
    NewEachTime<UndoCommand> undo{kUndoCommandClass, "UndoCommand", "Undo"};
    NewEachTime<RedoCommand> redo{kRedoCommandClass, "RedoCommand", "Redo"};
    NewEachTime<HelpContentsCommand> helpContents{kHelpContentsCommandClass, "HelpContentsCommand", "Help contents"};
    NewEachTime<HelpOnWindowCommand> helpOnWindow{kHelpOnWindowCommandClass, "HelpOnWindowCommand", "Help on window"};
    NewEachTime<AboutCommand> about{kAboutCommandClass, "AboutCommand", "About zstudio"};
    NewEachTime<LowerBoundConstraintImpl> lowerBounds{kLowerBoundConstraintClass, "LowerBoundConstraint",
                                                      "Lower bound"};
    NewEachTime<RemainderConstraintImpl> remainders{kRemainderConstraintClass, "RemainderConstraint",
                                                    "Within a remainder"};
    NewEachTime<MultiValueWatcherImpl> valueWatchers{kMultiValueWatcherClass, "MultiValueWatcher",
                                                     "Values that follow each other"};
    NewEachTime<ForeignValueConstraintImpl> foreignConstraints{kForeignValueConstraintClass, "ForeignValueConstraint",
                                                               "Value set from another object"};
    Singleton<MediaHandlerRegistryImpl> media{kMediaHandlerRegistryClass, "MediaHandlerRegistry",
                                              "Media viewer plug-ins"};
    // Has to be shared: the destructor of Host looks it up again to close the open viewer windows,
    // and a fresh object would know of none. That code also casts to MediaViewerRegistryImpl, so a
    // different implementation registered here would leave the windows open without a message.
    Singleton<MediaViewerRegistryImpl> viewers{kMediaViewerRegistryClass, "MediaViewerRegistry", "Media viewers"};
    NewEachTime<CameraNavigatorImpl> navigators{kCameraNavigatorClass, "CameraNavigator", "Camera navigator"};
    NewEachTime<DescObjectFactoryImpl> objectFactories{kDescObjectFactoryClass, "ObjectFactory", "Copies of objects"};
    NewEachTime<DescActionFactoryImpl> actionFactories{kDescActionFactoryClass, "ActionFactory",
                                                       "New objects of a class"};
    Singleton<ScriptEditorServiceImpl> scripts{kScriptEditorServiceClass, "ScriptEditorService", "Script editor"};
    Singleton<PointerToolImpl> pointer{kPointerToolClass, "PointerTool", "Select"};
    Singleton<MoveToolImpl> move{kMoveToolClass, "MoveTool", "Move"};
    NewEachTime<SaveProjectCommand> saveProject{kSaveProjectCommandClass, "SaveProjectCommand", "Save project"};
    Singleton<ScreenManagerImpl> screens{kScreenManagerClass, "ScreenManager", "Screens"};
    NewEachTime<IntersectionQueryImpl> intersections{kIntersectionQueryClass, "IntersectionQuery",
                                                     "Intersection query"};
    // The gizmo parts the visualisers draw with.
    NewEachTime<GizmoPartImpl> gizmoParts{kGizmoPartClass, "GizmoPart", "Gizmo part"};
    NewEachTime<MeshGizmoPartImpl> meshGizmoParts{kSecondGizmoPartClass, "MeshGizmoPart", "Gizmo part with a mesh"};
    NewEachTime<LineSetImpl> lineSets{kLineSetClass, "LineSet", "Gizmo lines"};
    NewEachTime<LineSetHolderImpl> lineSetHolders{kLineSetHolderClass, "LineSetHolder", "Gizmo line sets"};
    // The key bindings of the host and the plug-ins.
    Singleton<KeyBindingServiceImpl> keys{kKeyBindingServiceClass, "KeyBindingService", "Key bindings"};
    NewEachTime<KeyBindingImpl> keyBindings{kKeyBindingClass, "KeyBinding", "Key binding"};
    // The engine's tick while the simulation runs (made last: it uses the classes above).
    SimulationClock simulation;
};

namespace {

// Registers the edge length of new regions with a default of 1.0. It finds the preference manager
// by class id, so it may run only once Registrations exists. If the manager or the variant cannot
// be had, or the variant refuses the number, the preference is left out and the host starts
// without it.
void registerHostPreferences()
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> preferences(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::Variant> edge = ZStudio::newVariant();
    // Only receives the value that registerPreference hands back; nothing here reads it, and this
    // reference ends with the function.
    ZUtils::Ptr<ZStudio::Value> size;
    if (preferences && edge && ZUtils::succeeded(edge->setFloat(1.0f)))
        preferences->registerPreference(ZStudio::kNewRegionSizePreference, "zstudio:host:newRegionSize",
                                        "Edge of new regions", edge.get(), size.put());
}

} // namespace

// The classes are installed in the initialiser list, before any line of the body runs.
// mRegistrations is also declared before the timer and the clock, so it is the last of the members
// to be destroyed. A QApplication must exist already, since the body asks for the program's folder
// and starts a timer.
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
        // With an error code the path functions report failure here instead of throwing out of the
        // constructor; on failure the root is left as it was.
        std::error_code error;
        // The ".." is resolved rather than kept in the path: a program in "/opt/halvoran/bin"
        // gives "/opt/halvoran/bin/..", which becomes "/opt/halvoran". The weak form also accepts
        // a path whose last parts do not exist.
        const std::filesystem::path root =
            std::filesystem::weakly_canonical(QCoreApplication::applicationDirPath().toStdString() + "/..", error);
        if (!error)
            uris->setRoot(root.string().c_str());
    }
    registerHostPreferences();
    // Started before the timer, so that the first tick has a valid starting point for its elapsed
    // time.
    mClock.start();
    mPeriodic.setInterval(kPeriodMilliseconds);
    // Capturing this is sound because a Host can be neither copied nor moved, and the connection
    // ends with mPeriodic, which is a member of the same object.
    QObject::connect(&mPeriodic, &QTimer::timeout, [this] { sendPeriodic(); });
    // Ticks arrive only while the thread's event loop runs, so none can interrupt the rest of the
    // start-up, such as reading further registries.
    mPeriodic.start();
}

// Has to be defined below Registrations, because the header only declares that type and the
// unique_ptr needs its full definition to delete it. The body runs with all classes still
// installed, which its look-ups by class id depend on; the registrations go after it, the
// simulation clock first. A window using the services should be gone by now, as in the main
// program, where the window's scope ends before the host's.
Host::~Host()
{
    // First, so that no periodic message is sent into services that are being emptied, should
    // anything below run an event loop.
    mPeriodic.stop();
    // The engine's background work (its schedulers, with the downloads and file
    // updates under way) hears the quit message and ends, as when a program quits,
    // before the objects it works for and the host's services go.
    ZMessage::CMessageManager messages;
    // This message and the manager are locals of the body, so their references are released before
    // the members, and with them the registrations, are destroyed.
    ZMessage::CMessage quit;
    if (messages && quit) {
        quit->setType(ZMessage::kQuitMessageType);
        quit->setInterfaceId(ZMessage::kQuitMessageInterface);
        messages->send(nullptr, nullptr, quit.get());
    }
    // The media viewers' windows, the open database's entries and the undo history go
    // before the classes.
    if (ZUtils::Ptr<ZStudio::MediaViewerRegistry> viewers(ZStudio::kMediaViewerRegistryClass);
        auto* windows = dynamic_cast<MediaViewerRegistryImpl*>(viewers.get()))
        windows->closeAll();
    // The undo steps go while the entries are still listed; closing the entries comes only after
    // the history and the origin have let go of what they refer to.
    hostActions()->clear();
    if (ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass); origin)
        origin->setOrigin(nullptr);
    hostEntries()->close();
    // The plug-ins kept for look-ups go while the host's services still stand.
    ZStudio::forgetRegisteredPlugins();
    // Ends the shared drawing after the windows and entries closed above, and before the classes
    // are removed.
    ViewportDrawing::shared().end();
}

// Runs on every timeout of mPeriodic. Polling comes first, so that what the engine posted since
// the last tick is delivered before the periodic message goes out, and it happens even when that
// message cannot be sent.
void Host::sendPeriodic()
{
    // The engine posts notices (a plan's changes, finished loads ...) to be delivered on
    // this thread when it polls, as the explorer's frame loop does.
    ZIF_PollTasks();
    // The time is measured, not taken as kPeriodMilliseconds, since a timer may fire late: after a
    // block of 3 s one message says about 3.0. restart() returns whole milliseconds and begins the
    // next interval at once, so 104 gives 0.104; dividing by the integer 1000 would give 0. As it
    // stands before the early return, a skipped tick's time is not added to the next one.
    const double seconds = static_cast<double>(mClock.restart()) / 1000.0;
    // Looked up anew at each tick instead of being kept in a member, so the Host holds no
    // reference to a service between ticks that would have to be released at shutdown.
    ZUtils::Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    ZMessage::CMessage message;
    if (!central || !messages || !message)
        return;
    message->setType(ZStudio::kPeriodicMessage);
    message->addFloatField(ZStudio::kElapsedSecondsField, static_cast<float>(seconds));
    messages->send(central.get(), nullptr, message.get());
}

// Needs no Host object, being static, but reports through problem without testing it, so the
// caller must pass a string. It is written on failure only and left untouched on success.
bool Host::loadRegistry(const std::string& path, std::string* problem)
{
    std::error_code error;
    // A relative path is taken from the current folder: "extra.zcom" started in "/home/work"
    // becomes "/home/work/extra.zcom". The manager therefore gets a full path whatever folder is
    // current later.
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    // The conditions below run from left to right and stop at the first failure: the path, the
    // manager, the file's kind, and only then the reading. A missing file or a folder is thus
    // turned away before the manager sees it.
    ZUtils::CFactoryManager manager;
    if (error || !manager || !std::filesystem::is_regular_file(file, error) ||
        ZUtils::failed(manager->loadRegistry(file.string().c_str(), nullptr, nullptr))) {
        *problem = "The component registry \"" + path + "\" could not be read.";
        // The look-ups kept so far stay in place on this path; they are dropped only once a
        // registry has been read, so that the next look-up includes its plug-ins.
        return false;
    }
    // Its plug-ins are looked up too.
    ZStudio::forgetRegisteredPlugins();
    return true;
}

} // namespace ZStudioHost
