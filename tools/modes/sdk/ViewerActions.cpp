// The viewer's input: the mapping its actions are read from, and the mode's own
// actions (the navigator reads the others itself).
#include "DefaultInputMapping.h"
#include "MappingBuilder.h"
#include "SpeedSteps.h"
#include "ToolsModesLog.h"
#include "ViewerModeImpl.h"
#include "zio/URIManager.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zutils/Collectors.h"
#include "zutils/Symbol.h"

#include <string_view>

namespace ZScene {

namespace {

// The mapping named by "-input", built by the input-mapping builder; null when that
// is not possible.
ZUtils::Ptr<ZInput::InputMapping> buildNamedMapping(const char* uri)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    // The builder is made by class id and is null when that class cannot be made, hence the test
    // before its use.
    ZUtils::Ptr<ZInput::MappingBuilder> builder(ZInput::kMappingBuilderClass);
    ZUtils::Ptr<ZInput::InputMapping> mapping;
    // The result of build is not needed: a failure leaves the mapping null, and the caller tests
    // for that.
    if (uris && builder && ZUtils::succeeded(uris->resolve(uri, media.put())) && media)
        builder->build(media.get(), 0, mapping.put());
    return mapping;
}

} // namespace

void ViewerModeImpl::buildInputMapping()
{
    if (mInput->isSet()) {
        mMapping = buildNamedMapping(mInput->getValue());
        if (!mMapping)
            Z_LOG_ERROR(kModeCategory, "Failed to build input mapping. Reverting to default");
    }
    // Reached both without the option and after a failed build, so one fallback serves the two
    // cases.
    if (!mMapping)
        mMapping = makeDefaultInputMapping();
    ZUtils::Ptr<ZUtils::UnknownCollector> attributes;
    if (!mMapping || ZUtils::failed(mMapping->getAttributes(attributes.put())) || !attributes)
        return;
    ZUtils::Unknown* entry = nullptr;
    uint32_t fetched = 0;
    while (attributes->next(1, &entry, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        attribute.query(entry);
        // The attribute pointer holds its own reference after query, so the one that came with the
        // entry is dropped here, before the test that may skip the rest.
        entry->release();
        if (!attribute)
            continue;
        // Only attributes whose id is in mActionIds are kept, so those ids must be filled in
        // before this method runs. The break keeps an attribute from being added twice if an id is
        // listed twice.
        for (uint32_t id : mActionIds)
            if (attribute->getId() == id) {
                mPolledActions.emplace_back(false, attribute);
                break;
            }
    }
}

void ViewerModeImpl::handleAction(uint32_t action, bool pressed)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return;
    // An id without a name becomes the empty text, which matches no branch, so the action is
    // ignored.
    const char* name = symbols->name(action);
    const std::string_view which(name ? name : "");
    if (which == "NextZone") {
        // This action works on release, unlike those below. The failure count is cleared before
        // nextLoadable so that a step asked for by the user starts counting afresh.
        if (!pressed) {
            mFailedInARow = 0;
            nextLoadable();
        }
        return;
    }
    // From here on only presses count; a toggle that also saw the release would undo itself.
    if (!pressed)
        return;
    if (which == "Quit") {
        ZShell::CApplication application;
        ZUtils::Ptr<ZShell::Console> console;
        if (application && ZUtils::succeeded(console.query(application.get())))
            console->quit();
    } else if (which == "IncreaseAnimationSpeed") {
        scaleAnimationSpeed(1.1f);
    } else if (which == "DecreaseAnimationSpeed") {
        scaleAnimationSpeed(0.9f);
    } else if (which == "ToggleLight") {
        if (mHeadlight)
            mHeadlight->setEnabled(mHeadlight->isEnabled() ? 0 : 1);
    } else if (which == "ToggleVolume") {
        // Anything above -1 counts as audible and drops to -50; anything else returns to 0.
        // Repeated presses therefore go from 0 to -50 and back, while a volume of -10 goes to 0
        // first.
        if (mMicrophone)
            mMicrophone->setVolume(mMicrophone->getVolume() > -1.0f ? -50.0f : 0.0f);
    } else if (which == "PlayAllAnimations") {
        playAllAnimations();
    } else if (which == "DumpMemory") {
        // Nothing is written yet: the request only sets the state that MemoryDumpReport::step acts
        // on in later ticks.
        mMemoryReport.request();
    } else if (which == "PauseClock") {
        CScreen screen;
        if (screen)
            screen->setTimeScale(mClockPaused ? 1.0f : 0.0f);
        mClockPaused = !mClockPaused;
    } else if (which == "ShaderRebuild") {
        rebuildShaders();
    }
}

// Every shader class of the scene's profile is prepared again when next chosen, so
// shader sources edited on disk show without restarting the viewer.
void ViewerModeImpl::rebuildShaders()
{
    CScreen screen;
    ZUtils::Ptr<SceneContext> context;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    if (screen && ZUtils::succeeded(screen->getSceneContext(context.put())) && context &&
        ZUtils::succeeded(context->getProfile(profile.put())) && profile)
        profile->resetPrepared();
}

void ViewerModeImpl::scaleAnimationSpeed(float factor)
{
    // The steps are not inverses: 1.0 raised by 1.1 and lowered by 0.9 ends at 0.99. From 0, a
    // step up gives 0.11 and a step down stays at 0. The member keeps the speed for
    // playAllAnimations to pass on.
    mAnimationSpeed = steppedSpeed(mAnimationSpeed, factor);
    mAnimations.setSpeed(mAnimationSpeed);
}

// In the database of what is shown, else in the first open one.
void ViewerModeImpl::playAllAnimations()
{
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZUtils::Unknown> shown;
    ZUtils::Ptr<ZStore::Storable> stored;
    // mCurrent may lie outside the list, so both ends are checked before indexing. The result is
    // compared with kSuccess itself because a loader whose object is not in memory answers 1 with
    // null.
    if (mCurrent >= 0 && mCurrent < int32_t(mLoadables.size()) &&
        mLoadables[size_t(mCurrent)]->getObject(shown.put()) == ZUtils::kSuccess && shown &&
        ZUtils::succeeded(stored.query(shown.get())))
        stored->getDatabase(database.put());
    // Also reached when the shown object is not a stored one. With no database open the pointer
    // stays null and is passed to toggle as it is.
    if (!database) {
        const std::vector<ZUtils::Ptr<ZStore::Database>> open = ZStore::connectedDatabases();
        if (!open.empty())
            database = open.front();
    }
    mAnimations.toggle(database.get(), mAnimationSpeed);
}

} // namespace ZScene
