// The application mode's options and its start sequence.
#include "HalvoranApplication.h"

#include "DrawDeviceLadder.h"
#include "content/ContentManager.h"
#include "misc/AppServices.h"
#include "navigator/Startup.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "startup/BrowserStartup.h"
#include "task/StopSchedulers.h"
#include "zdraw/DX11Renderer.h"
#include "zio/URIManager.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "znet/Net.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zshell/Options.h"
#include "zshell/OptionsOf.h"
#include "zstore/DatabaseManager.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"
#include "zutils/WorkQueue.h"
#include "zwindow/WindowSystem.h"

namespace HV {

namespace {

// The log category of the main program.
constexpr const char* kCategory = "unknown";
constexpr uint32_t kRootBufferSize = 1024;
constexpr float kPendingWorkSleep = 0.01f;
constexpr const char* kUserDataFolder = "halvoran";

ZUtils::String databaseURI(const ZUtils::String& name)
{
    ZUtils::String uri;
    uri.printf("root:/data/%s.z2", name.utf8());
    return uri;
}

// Whether the application database's file is there (to tell a missing one from one
// that cannot be read).
bool databaseExists(const ZUtils::String& name)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    return uris && ZUtils::succeeded(uris->resolve(databaseURI(name).utf8(), media.put())) && media && media->exists();
}

// The primary display's size (the first display's), or 0 x 0 without a display.
DrawDeviceSize desktopSize()
{
    const std::vector<ZWindow::Display> displays = ZWindow::windowSystem().displays();
    if (displays.empty())
        return {0, 0};
    const ZWindow::Rect& bounds = displays.front().bounds;
    return {uint32_t(bounds.width()), uint32_t(bounds.height())};
}

// Records the installation root in the registry when it is not there already.
void recordRoot()
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    if (!uris || !settings || !uris->getRoot())
        return;
    const ZUtils::String root(uris->getRoot());
    char stored[kRootBufferSize] = {};
    if (!settings->getString("HVROOTDIR", stored, sizeof(stored), "Halvoran2") || root != ZUtils::String(stored))
        settings->setString("HVROOTDIR", root.utf8(), "Halvoran2");
}

// The planet's switches of the profile, which its text cannot name: the atmosphere is
// drawn, over the scene drawn into the profile's scene buffers at the window's size
// (the first scene-buffer setting the planet finds on is the one used), and the ocean
// is drawn with moving waves.
void setPlanetSwitches(ZRender::ShaderProfile* profile)
{
    struct Switch {
        uint32_t variable;
        bool on;
        const char* description;
    };
    const Switch switches[] = {
        {kAtmosphereDrawnVariable, true, "The planet's atmosphere is drawn"},
        {kSceneBuffersHalfVariable, false, "The scene's buffers at half the window's size"},
        {kSceneBuffersNoneVariable, true, "The scene's buffers at the window's size"},
        {kOceanDrawnVariable, true, "The planet's ocean is drawn"},
        {kOceanWavesFrozenVariable, false, "The ocean's waves stand still"},
    };
    for (const Switch& planetSwitch : switches)
        if (profile->setVariable(planetSwitch.variable, planetSwitch.on) == ZUtils::kInvalidData)
            profile->addVariable(planetSwitch.variable, planetSwitch.description, planetSwitch.on);
}

} // namespace

ZUtils::Result HalvoranApplication::attach(ZShell::Application* application)
{
    mWindow.takeFocus = 0;
    // The scene draws into multisampled buffers of its own and is copied onto the window
    // averaged: the window's framebuffer needs no samples of its own.
    mWindow.multisample = 0;
    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    if (!options || !mFullscreen || !mRefrast || !mDatabase || !mDeveloper || !mPixProfile || !mScreensaver ||
        !mNoThreads || !mEra || !mDX10 || !mFooterAlwaysOn || !mRoads)
        return ZUtils::kFailure;
    mFullscreen->setDefault(true);
    ZShell::declareOption(options.get(), mFullscreen.get(), "-fullscreen", "Whether to start fullscreen");
    ZShell::declareOption(options.get(), mRefrast.get(), "-refrast", "Whether to select DX RefRast (if allowed)");
    mDatabase->setDefault("halvoran");
    ZShell::declareOption(options.get(), mDatabase.get(), "-database", "Set the database to load");
    ZShell::declareOption(options.get(), mDeveloper.get(), "-developer", "Enable developer mode (if allowed)");
    ZShell::declareOption(options.get(), mPixProfile.get(), "-pixprofile",
                          "Enable PIX profile mode (requires developer mode)");
    ZShell::declareOption(options.get(), mScreensaver.get(), "-screensaver", "Operate in attract mode, input exits");
    ZShell::declareOption(options.get(), mNoThreads.get(), "-nothreads", "Disable multi processor support");
    mEra->setDefault(0);
    ZShell::declareOption(options.get(), mEra.get(), "-era", "The era in millions of years");
    ZShell::declareOption(options.get(), mDX10.get(), "-dx10", "Force the use of the dx10 driver");
    ZShell::declareOption(options.get(), mFooterAlwaysOn.get(), "-footeralwayson",
                          "Forces the Halvoran logo footer to always be visible");
    ZShell::declareOption(options.get(), mRoads.get(), "-roads", "render roads");
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranApplication::run(ZShell::Application* application)
{
    // Start-up makes the log's categories and stores the root: one write of the registry.
    ZRegistry::Batch startUp;
    ZUtils::CFactoryManager factories;
    if (factories)
        factories->loadRegistry("halvoran.zcom", nullptr, nullptr);
    openInput(application, "ui");
    // Developer settings: the start-up service takes the command line's developer mode.
    if (ZUtils::Ptr<HV::StartupService> startup = HV::findStartupService()) {
        startup->setDeveloperMode(mDeveloper->getValue());
        if (mPixProfile->getValue())
            startup->enablePixProfile();
    }

    ZUtils::CBackgroundWorkQueue queue;
    if (queue)
        queue->raisePriority();
    ZScene::CScreen screen;
    ZMessage::CMessageManager messages;
    if (!screen || !messages)
        return ZUtils::kFailure;
    // No pacing to a frame rate; while background work is queued the Screen sleeps at
    // least this long after each frame.
    screen->setTargetFrameRate(0.0f);
    screen->setLoaderSlice(kPendingWorkSleep);
    messages->subscribe(nullptr, this, ZMessage::kQuitMessageType, 0, &ZMessage::kQuitMessageInterface);

    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    const char* title = options && options->getProgramName() ? options->getProgramName() : "Halvoran";
    const bool fullscreen = mFullscreen->getValue();
    auto make = [&](const ZUtils::UUID& driver, uint32_t width, uint32_t height) {
        ZUtils::ErrorSuppression quietMissingClass(ZUtils::kClassNotAvailable);
        ZUtils::Ptr<ZDraw::Renderer> device;
        if (ZUtils::failed(ZUtils::PtrBase::createInstance(driver, nullptr, ZDraw::Renderer::kIID, device.putVoid())) ||
            !device)
            return ZUtils::Ptr<ZDraw::Renderer>();
        ZUtils::Ptr<ZDraw::DX11Renderer> dx11;
        if (ZUtils::succeeded(dx11.query(device.get())))
            dx11->useReferenceDevice(false);
        if (ZUtils::failed(device->init(&mWindow, title, width, height, nullptr, nullptr, fullscreen)))
            return ZUtils::Ptr<ZDraw::Renderer>();
        return device;
    };
    const DrawDeviceSize desktop = desktopSize();
    DrawDeviceChoice choice = chooseDrawDevice(make, desktop.width, desktop.height, mDX10->getValue());
    ZUtils::Result result = ZUtils::kFailure;
    if (!choice.device) {
        Z_LOG_ERROR(kCategory, "Couldn't create renderer");
    } else {
        result = runScene(application, choice.device.get(), choice.width, choice.height, choice.suffix, startUp);
        // The schedulers end their work under way while the scene and the device are
        // there, and before the program does: a download lane left waiting on a
        // server would otherwise outlive it.
        HV::stopSchedulers();
        screen->end();
        choice.device->shutdown();
    }
    messages->unsubscribe(nullptr, this);
    if (queue)
        queue->shutdown();
    return result;
}

ZUtils::Result HalvoranApplication::runScene(ZShell::Application* application, ZDraw::Renderer* device, uint32_t width,
                                             uint32_t height, const char* suffix, ZRegistry::Batch& startUp)
{
    ZUtils::String profileDatabase("profile"), profileName("halvoran-profile"),
        creatorsDatabase("datacreators_profile");
    profileDatabase += suffix;
    profileName += suffix;
    creatorsDatabase += suffix;
    openInput(application, profileDatabase);
    openInput(application, creatorsDatabase);

    ZStore::CDatabaseManager databases;
    ZScene::CScreen screen;
    ZScene::CSceneContext context;
    if (!databases || !screen || !context)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZRender::ShaderProfile> profile = ZStore::findNamedObject<ZRender::ShaderProfile>(profileName.utf8());
    if (profile)
        setPlanetSwitches(profile.get());
    context->setExtent(float(width), float(height));
    context->setProfile(profile.get());
    screen->setSceneContext(context.get());
    screen->begin(device);

    // The start-up object sets the root stored in the registry as it is made: the root
    // this run was started in is stored first, so a moved installation keeps it.
    recordRoot();
    // What the program keeps per user (the content it fetched) lies in a folder of its
    // own below the user's data folder, not loose among other programs' files.
    if (ZIO::CURIManager uris; uris)
        uris->setLocalDataFolder(kUserDataFolder);
    // The application database: without it, or without its start-up object, there is
    // no scene to run.
    const ZUtils::String database(mDatabase->getValue());
    ZUtils::Ptr<ZStore::Database> opened = openResolved(database);
    mDatabases.push_back(opened);
    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    ZUtils::String problem;
    ZUtils::Ptr<BrowserStartup> startup;
    if (!opened && databaseExists(database))
        problem.printf("Could not read '%s': it is damaged or no database", databaseURI(database).utf8());
    else if (!opened)
        problem.printf("Unable to find '%s'", databaseURI(database).utf8());
    else if (!(startup = ZStore::findNamedObject<BrowserStartup>(kBrowserStartupName)))
        problem.printf("No %s in '%s'", kBrowserStartupName, databaseURI(database).utf8());
    if (!problem.empty()) {
        Z_LOG_ERROR(kCategory, "%s", problem.utf8());
        if (options)
            options->setError(problem.utf8());
        return ZUtils::kFailure;
    }

    startup->setEra(mEra->getValue());
    startup->setWindow(&mWindow);
    if (!mPlanets)
        mPlanets = ZUtils::Ptr<PlanetManager>(kPlanetManagerClass);
    if (mPlanets)
        mPlanets->setRoads(mRoads->getValue());
    // The infospace's content (the attract show's starting shot and shots among it)
    // comes in while the scene starts; quitting cuts it short.
    ZUtils::Ptr<ContentManager> content(CContentManager::kCLSID);
    if (content)
        content->loadInfospace();
    if (startUp.commit() != ZRegistry::Status::Ok)
        Z_LOG_WARNING(kCategory, "The settings of the start-up could not be stored");
    return screen->run(device);
}

ZUtils::Result HalvoranApplication::quit()
{
    // The content being fetched is not waited for, nor is any download waiting for a
    // server that does not answer: the window goes and the program ends at once.
    ZUtils::Ptr<ContentManager> content(CContentManager::kCLSID);
    if (content)
        content->abort();
    if (ZUtils::Ptr<ZNet::HTTPTimeouts> http(ZNet::kHTTPProtocolClass); http)
        http->endAllWaits();
    ZScene::CScreen screen;
    return screen ? screen->quit() : ZUtils::kFailure;
}

ZUtils::Result HalvoranApplication::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    // Kind 1 is the quit message only on its own channel: the window's "active"
    // message is kind 1 as well.
    if (!message || message->getType() != ZMessage::kQuitMessageType ||
        message->getInterfaceId() != ZMessage::kQuitMessageInterface)
        return ZUtils::kSuccess;
    ZShell::CApplication application;
    return application ? application->quit() : ZUtils::kFailure;
}

void HalvoranApplication::openInput(ZShell::Application* application, const ZUtils::String& name)
{
    application->addInput(databaseURI(name).utf8());
}

ZUtils::Ptr<ZStore::Database> HalvoranApplication::openResolved(const ZUtils::String& name)
{
    ZUtils::Ptr<ZStore::DatabaseResolver> resolver(kDatabaseResolverClass);
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::failed(
            ZStore::openDatabase(databaseURI(name).utf8(), ZStore::Transient, resolver.get(), database.put())))
        return nullptr;
    return database;
}

} // namespace HV
