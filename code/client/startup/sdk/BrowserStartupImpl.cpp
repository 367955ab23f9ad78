// The start-up object's open action, tick machine and stored form.
#include "BrowserStartupImpl.h"

#include <atomic>
#include <vector>

#include "misc/AppServices.h"
#include "navigator/NavigatorClass.h"
#include "navigator/Startup.h"
#include "uihelp/HalvoranUI.h"
#include "uihelp/UIManager.h"
#include "zinput/Device.h"
#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zio/URIManager.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenerenderables/Camera.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Storable.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kCategory = "misc";
// The store's reference flag: objects held in a database travel as references to it.
constexpr uint32_t kStoredObjectFlags = 4;
// The registry value naming the installation root, and the longest value read.
constexpr const char* kRootValue = "HVROOTDIR";
constexpr const char* kRootSection = "Halvoran2";
constexpr uint32_t kRootBufferSize = 1024;

ZUtils::LogCategory& miscCategory()
{
    static ZUtils::LogCategory category(kCategory);
    return category;
}

// Holds the start-up while it is registered for ticks, so that it lives until it has
// finished even when nobody else holds it.
ZUtils::Ptr<BrowserStartup>& running()
{
    static ZUtils::Ptr<BrowserStartup> instance;
    return instance;
}

// The navigator's window argument: the window record starts with the window handle.
WindowHandle* windowHandleOf(ZDraw::WindowSetup* window)
{
    return reinterpret_cast<WindowHandle*>(window);
}

template <class I>
ZUtils::Ptr<I> queried(ZUtils::Unknown* object)
{
    ZUtils::Ptr<I> out;
    if (object)
        out.query(object);
    return out;
}

} // namespace

BrowserStartupImpl::BrowserStartupImpl(ZUtils::Unknown* outer) : OpenActionListBase(outer)
{
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    char root[kRootBufferSize] = {};
    if (!settings || !settings->getString(kRootValue, root, sizeof(root), kRootSection)) {
        // Until the main program has run once the value is missing, and every start-up
        // object made meanwhile (the editor lists and probes them) would say so: the
        // first one of the process reports it as an error, the others only for debugging.
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true))
            Z_LOG_ERROR(kCategory, "Failed to read halvoran root from registry");
        else
            Z_LOG_DEBUG(kCategory, "Failed to read halvoran root from registry");
        return;
    }
    ZIO::CURIManager uris;
    if (!uris)
        return;
    const char* current = uris->getRoot();
    Z_LOG_INFO(kCategory, "resetting root from %s to %s", current ? current : "", root);
    uris->setRoot(root);
}

ZUtils::Result BrowserStartupImpl::run()
{
    if (mStarted)
        return ZUtils::kSuccess;
    mStarted = true;
    if (const ZUtils::Result result = ZStore::runOpenActions(mActions); ZUtils::failed(result))
        return result;
    mState = 0;
    ZMessage::CTickBroadcaster ticks;
    if (!ticks)
        return ZUtils::lastError();
    const ZUtils::Result result = ticks->addListener(this, 0, 0.0f, 0, 0);
    if (ZUtils::failed(result))
        return result;
    // One start-up ticks at a time: one run while an earlier one is still ticking (a
    // second application database opened in the process) takes over from it. The
    // earlier one stops ticking before it is let go, so that no tick reaches it freed.
    if (running() && running().get() != static_cast<BrowserStartup*>(this))
        static_cast<BrowserStartupImpl*>(running().get())->stopTicking();
    running() = static_cast<BrowserStartup*>(this);
    return ZUtils::kSuccess;
}

ZUtils::Result BrowserStartupImpl::setEra(int32_t era)
{
    if (era == mEra)
        return ZUtils::kSuccess;
    mEra = era;
    if (ZUtils::Ptr<Navigator> navigator = resolvedNavigator())
        navigator->setEra(era);
    ZUtils::Ptr<ZStore::Storable> stored = queried<ZStore::Storable>(static_cast<BrowserStartup*>(this));
    if (stored)
        stored->setModified(true);
    return ZUtils::kSuccess;
}

ZUtils::Result BrowserStartupImpl::setWindow(ZDraw::WindowSetup* window)
{
    mWindow = window;
    if (ZUtils::Ptr<Navigator> navigator = resolvedNavigator())
        return navigator->setWindow(windowHandleOf(window));
    return ZUtils::kSuccess;
}

ZUtils::Result BrowserStartupImpl::setDeveloperMode(bool on)
{
    ZUtils::Ptr<StartupService> startup = findStartupService();
    if (!startup)
        return ZUtils::raiseError(ZUtils::kFailure, "No start-up service to take the developer mode",
                                  miscCategory().id());
    startup->setDeveloperMode(on);
    return ZUtils::kSuccess;
}

ZUtils::Result BrowserStartupImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    switch (mState) {
    case 0:
        mState = 1;
        break;
    case 1:
        if (findNavigator())
            mState = 2;
        break;
    case 2:
        if (buildScene())
            mState = 3;
        break;
    case 3:
        if (handOverNavigator())
            mState = 4;
        break;
    case 4:
        finish();
        break;
    default:
        break;
    }
    return ZUtils::kSuccess;
}

bool BrowserStartupImpl::findNavigator()
{
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        ZUtils::Ptr<ZStore::EnumOID> navigators;
        if (ZUtils::failed(database->enumObjectsOfClass(CNavigator::kCLSID, navigators.put())) || !navigators)
            continue;
        uint32_t oid = 0;
        if (navigators->next(1, &oid, nullptr) != ZUtils::kSuccess)
            continue;
        mNavigatorId = oid;
        database->getDatabaseId(&mNavigatorDatabase);
        // Loads it when it is not in memory yet.
        mNavigator = nullptr;
        database->getObject(oid, Navigator::kIID, mNavigator.putVoid());
        return true;
    }
    return false;
}

ZUtils::Ptr<Navigator> BrowserStartupImpl::resolvedNavigator()
{
    if (mNavigator || mNavigatorId == 0)
        return mNavigator;
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> database;
    if (!manager || ZUtils::failed(manager->findDatabase(mNavigatorDatabase, database.put())) || !database ||
        !database->isLoaded(mNavigatorId))
        return nullptr;
    database->getObject(mNavigatorId, Navigator::kIID, mNavigator.putVoid());
    return mNavigator;
}

bool BrowserStartupImpl::buildScene()
{
    ZUtils::Ptr<Navigator> navigator = resolvedNavigator();
    if (!navigator)
        return false;
    ZUtils::Ptr<ZScene::Zone> navigatorZone;
    navigator->getZone(navigatorZone.put());

    // The editing tools' host would answer here that the scene is hosted; the program
    // has no such host, so the scene is always the program's own.
    setUpScene();

    ZUtils::Ptr<ZScene::Node> uiNode = queried<ZScene::Node>(ZUtils::Ptr<UIManager>(kUIManagerClass).get());
    if (uiNode) {
        if (mZone)
            mZone->removeNode(uiNode.get());
        if (navigatorZone)
            navigatorZone->addTransientNode(uiNode.get());
    }
    navigator->setEra(mEra);
    ZUtils::Ptr<ZScene::Camera> camera;
    navigator->getCamera(camera.put());

    ZInput::CInputManager input;
    navigator->setInputManager(input.get());

    if (mCameraLayer && mZone) {
        mZone->addTransientNode(queried<ZScene::Node>(mCameraLayer.get()).get());
        mCameraLayer->setUniformScaling(true);
        navigator->setCameraLayer(mCameraLayer.get());
        mCameraLayer->setCamera(camera.get());
    }
    if (mWindow)
        navigator->setWindow(windowHandleOf(mWindow));
    if (mZone)
        mZone->addTransientNode(navigator.get());
    navigator->setEnabled(true);
    return true;
}

void BrowserStartupImpl::setUpScene()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    if (screen)
        screen->getSceneContext(context.put());
    mZone = ZScene::CZone();
    if (context && mZone) {
        context->setRenderNode(mZone.get());
        context->addUpdateNode(mZone.get());
    }
    if (context && !mCameraLayer) {
        float width = 0.0f, height = 0.0f;
        context->getExtent(width, height);
        ZUtils::Ptr<ZScene::CameraLayer> layer(ZScene::CCameraLayer::kCLSID);
        if (layer) {
            layer->setPosition(ZMath::Vec2<float>(width * 0.5f, height * 0.5f));
            layer->setExtent(ZMath::Vec2<float>(width, height));
            layer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
            mCameraLayer = layer;
        }
    }
    ZUtils::Ptr<ZScene::Node> uiNode = queried<ZScene::Node>(ZUtils::Ptr<UIManager>(kUIManagerClass).get());
    if (uiNode && mZone)
        mZone->addTransientNode(uiNode.get());
    // Made here, so that the menu system exists from now on.
    if (!mMenu)
        mMenu = ZUtils::Ptr<HalvoranUI>(kHalvoranUIClass);
}

bool BrowserStartupImpl::handOverNavigator()
{
    ZUtils::Ptr<Navigator> navigator = resolvedNavigator();
    if (!navigator || !navigator->isSceneSetUp())
        return false;
    if (!mMenu)
        mMenu = ZUtils::Ptr<HalvoranUI>(kHalvoranUIClass);
    if (mMenu)
        mMenu->setNavigator(navigator.get());
    return true;
}

void BrowserStartupImpl::stopTicking()
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(this);
}

void BrowserStartupImpl::finish()
{
    stopTicking();
    // May release this object: nothing is touched after it.
    ZUtils::Ptr<BrowserStartup> last = running();
    running() = nullptr;
}

ZUtils::Result BrowserStartupImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", miscCategory().id());
    if (version == kVersion) {
        const ZUtils::Result result = codec->codeInt32("era", &mEra);
        if (ZUtils::failed(result))
            return result;
    }
    return persistActions(codec);
}

ZUtils::Result BrowserStartupImpl::persistActions(ZIO::Codec* codec)
{
    const ZUtils::Result result = ZIO::codeObjectLinks(codec, "dependancies", mActions, kStoredObjectFlags);
    // A stored null leaves no empty place: the run calls every action in the list.
    if (codec->isReading())
        std::erase_if(mActions, [](const ZUtils::Ptr<ZStore::OpenAction>& action) { return !action; });
    return result;
}

} // namespace HV
