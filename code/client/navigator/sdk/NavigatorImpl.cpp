/*
 * Sets up the navigator and turns outside calls into events for its state machine: documentary,
 * command and account calls post an event rather than switch the state themselves. setUp builds
 * the map from scene nodes to clickables and loads the scene script. onLoaded runs it first, and
 * update runs it again each frame while mInitialised is false. The stored links and the frame rate
 * shared with the screen and renderer are also kept here.
 */
#include "NavigatorImpl.h"

#include "StateBenchmarkRunning.h"
#include "planet/PlanetManager.h"
#include "planetshape/PlanetShape.h"
#include "zdraw/Renderer.h"
#include "zio/StoredCount.h"
#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zregistry/Registry.h"
#include "zscene/Screen.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"

namespace HV {

namespace {

// The reference flag of the navigator's object fields.
constexpr uint32_t kReferenceFlag = 4;

// The draw state the navigator enables while a frame rate is set.
constexpr uint32_t kStatePacedFrames = 0x20060;

} // namespace

NavigatorImpl::NavigatorImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer)
{
    ZScene::CScreen screen;
    if (screen)
        screen->setTargetFrameRate(mFrameRate);
    mInteractiveController.create(CInteractiveController::kCLSID);
    mTransitionController.create(CTransitionController::kCLSID);
    mShotSelector.create(kAttractShotSelectorClass);
    mScreenSaver = screenSaverOption();
    mOnlyQEndsScreenSaver = mScreenSaver && onlyQEndsScreenSaver();
    // The states are registered before the machine is entered, so that kStateStarting is known
    // when setState asks for it.
    registerStates();
    enter(nullptr);
    setState(kStateStarting);
    // Comes last, so the planet manager is handed a navigator that already has its states and
    // controllers.
    ZUtils::Ptr<PlanetManager> planets(kPlanetManagerClass);
    if (planets)
        planets->setNavigator(asNavigator());
}

NavigatorImpl::~NavigatorImpl() = default;

// The application's "screensaver" option; false when the application has none.
bool NavigatorImpl::screenSaverOption()
{
    ZShell::CApplication application;
    ZUtils::Ptr<ZShell::Options> options;
    ZUtils::Ptr<ZShell::Option> option;
    ZUtils::Ptr<ZShell::BoolOption> flag;
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options ||
        ZUtils::failed(options->findOption("screensaver", option.put())) || !option ||
        ZUtils::failed(flag.query(option.get())))
        return false;
    return flag->getValue();
}

// The installer's choice "Only exit screensaver when Q is pressed": a non-zero integer
// "ScreensaverOnlyExitOnQ" in the user's registry key that names the screen saver's
// program; absent, any input ends the screen saver.
bool NavigatorImpl::onlyQEndsScreenSaver()
{
    ZRegistry::Key channel;
    uint32_t value = 0;
    return ZRegistry::Key().open("Software\\Halvoran2\\Channel", channel) == ZRegistry::Status::Ok &&
           channel.getDWord("ScreensaverOnlyExitOnQ", value) == ZRegistry::Status::Ok && value != 0;
}

ZUtils::Result NavigatorImpl::playDocumentary(Documentary* documentary)
{
    // Set before the event is posted, so that the documentary state finds it when it is entered.
    mDocumentary = documentary;
    postEvent(kStateDocumentary);
    return ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::getTarget(Clickable** out)
{
    return ZUtils::handOut(mTarget, out);
}

// Takes the first object the database enumerates as its root and keeps it in the list that
// persistDatabaseReferences stores. A null or empty database, or a root that cannot be had, adds
// nothing and still answers kSuccess. The same database given twice is listed twice.
ZUtils::Result NavigatorImpl::addDatabaseReference(ZStore::Database* database)
{
    if (!database)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::EnumOID> ids;
    uint32_t oid = 0, fetched = 0;
    // The answer is compared with kSuccess itself, since an enumerator can return fewer objects
    // than asked without a failure code; fetched confirms that oid was filled.
    if (ZUtils::failed(database->enumStoredObjects(ids.put())) || !ids ||
        ids->next(1, &oid, &fetched) != ZUtils::kSuccess || fetched != 1)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZUtils::Unknown> root;
    if (ZUtils::succeeded(database->getObject(oid, ZUtils::Unknown::kIID, root.putVoid())) && root)
        mDatabaseReferences.push_back(root);
    return ZUtils::kSuccess;
}

// The attract-mode commands also steer the attract shot selector, which the attract
// show sets up.
ZUtils::Result NavigatorImpl::handleCommand(uint32_t command)
{
    switch (command) {
    case kCommandRunBenchmark:
        postEvent(kEventBenchmark);
        break;
    case kCommandAttractMode:
    case kCommandNextShot:
    case kCommandPreviousShot:
        postEvent(kStateAttract);
        break;
    default:
        break;
    }
    return ZUtils::kSuccess;
}

// The out pointer is written in both cases, null together with kFailure, and must not be null
// itself.
ZUtils::Result NavigatorImpl::getWindow(WindowHandle** out)
{
    *out = mWindow;
    return mWindow ? ZUtils::kSuccess : ZUtils::kFailure;
}

// A rate of 0 means no pacing. The renderer's state changes only on the way from or to 0: 0 to 30
// enables it, 30 to 60 just passes the new rate on, 60 to 0 disables it. Negative rates are
// refused and leave everything as it was.
ZUtils::Result NavigatorImpl::setFrameRate(float rate)
{
    if (rate < 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (rate == mFrameRate)
        return ZUtils::kSuccess;
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (screen)
        screen->getRenderer(device.put());
    // Tests the old rate, so it has to stay ahead of the assignment to mFrameRate.
    if (device && mFrameRate == 0.0f)
        device->setState(kStatePacedFrames, 0, true);
    mFrameRate = rate;
    if (screen)
        screen->setTargetFrameRate(rate);
    if (device && rate == 0.0f)
        device->setState(kStatePacedFrames, 0, false);
    return ZUtils::kSuccess;
}

// Reading and writing run through the same calls, so their names and order must keep matching data
// already stored. The first failure skips all that follows, and any answer that is not a failure
// is returned as plain kSuccess.
ZUtils::Result NavigatorImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = ZIO::codeObjectLink(codec, "clickable_manager", mClickableManager, kReferenceFlag);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "zone", mZone, kReferenceFlag);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "camera", mCamera, kReferenceFlag);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "cameratransform", mCameraTransform, kReferenceFlag);
    if (ZUtils::succeeded(result))
        result = persistScript(codec);
    if (ZUtils::succeeded(result))
        result = persistDatabaseReferences(codec);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result NavigatorImpl::persistScript(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("script");
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "script", mScript, kReferenceFlag);
    if (ZUtils::succeeded(result))
        result = codec->endGroup("script");
    return result;
}

// Elements that fail to load are left out; writing stops at the first failure.
ZUtils::Result NavigatorImpl::persistDatabaseReferences(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("databaseReferences");
    // The list's length is what gets written; on reading, the stored count takes its place and
    // bounds the loop below.
    uint32_t size = static_cast<uint32_t>(mDatabaseReferences.size());
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // Loading replaces the references held so far instead of adding to them.
        mDatabaseReferences.clear();
        for (uint32_t i = 0; i < size; ++i) {
            ZUtils::Ptr<ZUtils::Unknown> element;
            const ZUtils::Result read = ZIO::codeObjectLink(codec, "element", element, kReferenceFlag);
            // Ends the loop where the stored list stops short of its count. Any other failed
            // element is only skipped: of three with the second unreadable, two are kept, and the
            // next save writes a size of 2.
            if (ZIO::storedListEnds(read))
                break;
            if (ZUtils::succeeded(read) && element)
                mDatabaseReferences.push_back(element);
        }
    } else {
        for (ZUtils::Ptr<ZUtils::Unknown>& element : mDatabaseReferences) {
            result = ZIO::codeObjectLink(codec, "element", element, kReferenceFlag);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("databaseReferences");
}

// A failed setUp is not reported here: mInitialised stays false and update tries again before it
// does anything else in a frame.
ZUtils::Result NavigatorImpl::onLoaded()
{
    if (ZUtils::succeeded(setUp()))
        mInitialised = true;
    return ZUtils::kSuccess;
}

// Leaves either a full map and a loaded script or an empty map and a failure, so it can be
// repeated. Without a clickable manager the count is 0 and only the script has to load.
ZUtils::Result NavigatorImpl::setUp()
{
    mClickableMap.clear();
    const uint32_t count = mClickableManager ? mClickableManager->getClickableCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        ZUtils::Ptr<ZScene::Node> node;
        ZUtils::Result result = mClickableManager->getClickable(i, clickable.put());
        if (ZUtils::succeeded(result) && clickable)
            result = clickable->getNode(node.put());
        // A clickable that comes back null with a succeeding code also counts as a failure, and
        // one bad entry discards the whole map.
        if (ZUtils::failed(result) || !clickable) {
            mClickableMap.clear();
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
        }
        // The node's address is the key by which hiddenByItsBody gets from a marker's node to its
        // clickable. A later clickable on the same node replaces the earlier one.
        mClickableMap[node.get()] = clickable;
    }
    if (ZUtils::failed(mSceneScript->load())) {
        mClickableMap.clear();
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

namespace {

// The near bumpers' clearances above the Earth and Mars once the account is settled
// (signed in or offline).
constexpr float kEarthNearBumperOffset = 27954.0f;
constexpr float kMarsNearBumperOffset = 500.0f;

} // namespace

// The tests on the current state keep a repeated notice from posting the event for a state the
// navigator is already in. AccountConnecting while idle, for instance, passes through all branches
// and does nothing. Signed in and offline post no event and only set the bumpers; other types are
// ignored.
ZUtils::Result NavigatorImpl::securityChanged(uint32_t type, uint32_t)
{
    if (type == AccountLoading) {
        if (getCurrentState() != kStateLoading)
            postEvent(kStateLoading);
    } else if (getCurrentState() != kStateIdle && (type == AccountConnecting || type == AccountSignInRequired)) {
        postEvent(kStateIdle);
    } else if (type == AccountSignedIn || type == AccountOffline) {
        setNearBumperOffset("EarthClickable", kEarthNearBumperOffset);
        setNearBumperOffset("MarsClickable", kMarsNearBumperOffset);
    }
    return ZUtils::kSuccess;
}

// Does nothing when no clickable has that name, it has no near bumper, or the bumper is not a
// PlanetShape, the type whose offset is set here.
void NavigatorImpl::setNearBumperOffset(const char* clickableName, float offset)
{
    ZUtils::Ptr<Clickable> clickable = ZStore::findNamedObject<Clickable>(clickableName);
    ZUtils::Ptr<Shape> bumper;
    ZUtils::Ptr<PlanetShape> surface;
    if (clickable && ZUtils::succeeded(clickable->getNearBumper(bumper.put())) && bumper &&
        ZUtils::succeeded(surface.query(bumper.get())))
        surface->setOffset(offset);
}

} // namespace HV
