// The navigator node ("HV::CNavigator"): the stored scene node that controls the
// explored scene. It holds the scene's zone, camera, camera layer, camera transform and
// clickables, runs the application's top-level state machine, picks clickables under
// the cursor, starts flights to them and sets the camera's clip distances every frame
// from the bubbles around the camera.
//
// NavigatorImpl.cpp: construction, the Navigator operations, the stored form and the
// user-account notifications; NavigatorFrame.cpp: the per-frame update and the clip
// distances; NavigatorPicking.cpp: picking, clicks, flights, the target and attaching
// the camera to a target; NavigatorStates.cpp: the machine's states and transitions and
// the steps the states share; states/: the states, an object each (start-up, loading,
// the attract show, exploration, flights, fades, documentaries, the benchmark, idle),
// which see the navigator only as a NavigatorStateContext (states/NavigatorStateContext.h);
// NavigatorBenchmark.cpp: the overlays and the benchmark's captions; NavigatorInput.cpp:
// the input records, the per-frame input step, the key commands and the developer's
// reports; NavigatorScene.cpp: the scene fix-up when the start-up ends.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "CameraRestReport.h"
#include "MemoryReport.h"
#include "NavigatorStateContext.h"
#include "NavigatorStateIds.h"
#include "PlanRunner.h"
#include "ProfileReport.h"
#include "SceneScript.h"
#include "StateMachineBase.h"
#include "misc/ScreenOverlays.h"
#include "navigator/AttractShots.h"
#include "navigator/Clickables.h"
#include "navigator/Documentary.h"
#include "navigator/NavigatorClass.h"
#include "navigator/Startup.h"
#include "orbit/Orbiter.h"
#include "zaccount/InfospaceSecurity.h"
#include "zattributes/AttributeProviderBase.h"
#include "zinput/Device.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Scriptable.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/StatsLayer.h"
#include "zscenerenderables/TextLayer.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class Planet;
class StateBenchmarkRunning;

// Menu command symbols.
inline constexpr uint32_t kCommandRunBenchmark = 0x10000CE;
inline constexpr uint32_t kCommandAttractMode = 0x10000CF;
inline constexpr uint32_t kCommandNextShot = 0x10000D0;
inline constexpr uint32_t kCommandPreviousShot = 0x10000D1;

// The enabled flag as a bool attribute, slot 0.
inline constexpr uint32_t kAttrEnabled = 0x1000005;

class NavigatorImpl final
    : public ZShell::AttributeProviderBase<StateMachineBaseExt<ZScene::NodeBaseExt<ZUtils::ImplementAggregatable<
          Navigator, ZScene::Cloneable, ZIO::Persistent, ZScripting::Scriptable, ZShell::AttributeProvider,
          ZShell::AttributeOwner, InfospaceSecurityListener, StateMachine>>>>,
      private NavigatorStateContext {
public:
    explicit NavigatorImpl(ZUtils::Unknown* outer);
    ~NavigatorImpl() override;

    // Node
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

    // Navigator
    ZUtils::Result setEnabled(bool enabled) override { return ZUtils::setMember(mEnabled, enabled); }
    bool isEnabled() override { return mEnabled; }
    ZUtils::Result setInputManager(ZInput::InputManager* manager) override
    {
        return ZUtils::setMember(mInputManager, manager);
    }
    ZUtils::Result getInputManager(ZInput::InputManager** out) override { return ZUtils::handOut(mInputManager, out); }
    ZUtils::Result setEra(int32_t era) override { return ZUtils::setMember(mEra, era); }
    int32_t getEra() override { return mEra; }
    ZUtils::Result setIdleAttract(bool idleAttract) override { return ZUtils::setMember(mIdleAttract, idleAttract); }
    bool getIdleAttract() override { return mIdleAttract; }
    ZUtils::Result setZone(ZScene::Zone* zone) override { return ZUtils::setMember(mZone, zone); }
    ZUtils::Result getZone(ZScene::Zone** out) override { return ZUtils::handOut(mZone, out); }
    ZUtils::Result setCamera(ZScene::Camera* camera) override { return ZUtils::setMember(mCamera, camera); }
    ZUtils::Result getCamera(ZScene::Camera** out) override { return ZUtils::handOut(mCamera, out); }
    ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) override
    {
        return ZUtils::setMember(mCameraLayer, layer);
    }
    ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) override { return ZUtils::handOut(mCameraLayer, out); }
    ZUtils::Result setCameraTransform(ControllableTransform* transform) override
    {
        return ZUtils::setMember(mCameraTransform, transform);
    }
    ZUtils::Result getCameraTransform(ControllableTransform** out) override
    {
        return ZUtils::handOut(mCameraTransform, out);
    }
    ZUtils::Result setClickableManager(ClickableManager* manager) override
    {
        return ZUtils::setMember(mClickableManager, manager);
    }
    ZUtils::Result getClickableManager(ClickableManager** out) override
    {
        return ZUtils::handOut(mClickableManager, out);
    }
    ZUtils::Result playDocumentary(Documentary* documentary) override;
    ZUtils::Result getTarget(Clickable** out) override;
    ZUtils::Result goToTarget(Clickable* clickable) override;
    bool isStarting() override { return mStarting; }
    ZUtils::Result addDatabaseReference(ZStore::Database* database) override;
    ZUtils::Result handleCommand(uint32_t command) override;
    ZUtils::Result setWindow(WindowHandle* window) override { return ZUtils::setMember(mWindow, window); }
    ZUtils::Result getWindow(WindowHandle** out) override;
    ZUtils::Result setFrameRate(float rate) override;
    float getFrameRate() override { return mFrameRate; }
    bool hasStarted() override { return mStarted; }
    bool isSceneSetUp() override { return mInitialised; }
    ZUtils::Result getCurrentClickable(Clickable** out) override { return getTarget(out); }

    // StateMachine: the machine's own, which the states ask too.
    ZUtils::Result postEvent(uint32_t event) override { return StateMachineBaseExt::postEvent(event); }
    float getStateTime() override { return StateMachineBaseExt::getStateTime(); }
    uint32_t getLastEvent() const override { return StateMachineBaseExt::getLastEvent(); }

    // Scriptable: the scene set-up script
    ZUtils::Result callScript(const char* argument) override { return mSceneScript->callMain(argument); }
    ZUtils::Result loadScript(ZIO::MediaObject* source) override { return mSceneScript->loadFrom(source); }
    const char* defaultScript() override { return SceneScript::kDefaultText; }
    ZUtils::Result getScriptInstance(ZScripting::Value** out) override { return mSceneScript->getInstance(out); }
    ZUtils::Result unloadScript() override
    {
        mSceneScript->unload();
        return ZUtils::kSuccess;
    }

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CNavigator::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // InfospaceSecurityListener
    ZUtils::Result securityChanged(uint32_t type, uint32_t argument) override;
    ZUtils::Result securityNotice(uint32_t, uint32_t) override { return ZUtils::kSuccess; }

    // Picking (x, y in pixels of the scene context, from the left and the bottom): the
    // clickable under the point, with a reference. kFailure when nothing is found, when
    // the found clickable is the target and `force` is off, or without a camera layer
    // or a conversion to the world. `ray` (may be null) receives the ray of the region
    // hit.
    ZUtils::Result pick(float x, float y, bool force, bool hover, Clickable** out, ZMath::Rayf* ray);
    // Flies to the clickable under the point, else to the target's body.
    void click(float x, float y);
    // Makes the clickable the target.
    void setTarget(Clickable* clickable) override;
    // Moves the camera transform under the node, keeping its place and orientation in
    // the world.
    void attachCamera(ZScene::Node* node) override;
    // Under the clickable's node, or under the node that places it when the clickable
    // follows a tracked ray.
    void attachCameraToTarget(Clickable* clickable) override;
    // The scene's bubbles, from the scene set-up.
    void setBubbles(std::vector<ZUtils::Ptr<Bubble>> bubbles) { mBubbles = std::move(bubbles); }
    void setMarkupManager(MarkupManager* manager) { mMarkupManager = manager; }
    // The objects kept through addDatabaseReference (not counted).
    uint32_t databaseReferenceCount() const { return static_cast<uint32_t>(mDatabaseReferences.size()); }
    ZUtils::Unknown* databaseReference(uint32_t index) const { return mDatabaseReferences[index].get(); }
    // The user's input of the coming frame: any input at all, and input that steers the
    // camera. Both are forgotten once the frame has run.
    void noteInput(bool anyInput, bool navigationInput);
    // The benchmark's caption shown now; empty while hidden.
    const std::string& caption() const { return mCaption; }
    uint32_t benchmarkFrameCount() const;
    // The mouse position the last input step derived (pixels of the scene context,
    // origin at the bottom left).
    ZMath::Vec2<float> mousePosition() const { return {mMousePosition[0], mMousePosition[1]}; }

private:
    // NavigatorStateContext: what the states read and ask of the navigator
    // (NavigatorStates.cpp; the states in states/).
    ZScene::Camera* camera() const override { return mCamera.get(); }
    ControllableTransform* cameraTransform() const override { return mCameraTransform.get(); }
    InteractiveController* interactiveController() const override { return mInteractiveController.get(); }
    TransitionController* transitionController() const override { return mTransitionController.get(); }
    // The camera control of exploration (NavigatorInput.cpp).
    void applyCameraInput() override;
    Clickable* target() const override { return mTarget.get(); }
    void targetClickableAboveCamera() override;
    ClickableManager* clickableManager() const override { return mClickableManager.get(); }
    PlanRunner& plans() override { return mPlans; }
    AttractShotSelector* shotSelector() const override { return mShotSelector.get(); }
    void playShot(AttractShot* shot, Clickable* target) override;
    Documentary* documentary() const override { return mDocumentary.get(); }
    SceneScript& sceneScript() override { return *mSceneScript; }
    void fade(float alpha, float seconds) override;
    bool isFaded() override { return mFader && mFader->isVisible(); }
    bool isFading() override { return mFader && mFader->isFading(); }
    Fader* fader() const override { return mFader.get(); }
    void fadeCursor(float alpha, float seconds) override;
    // On the benchmark's overlays (NavigatorBenchmark.cpp).
    void showCaption(const char* text) override;
    // A notice in the caption for kNoticeSeconds (a report written), unless the caption
    // is given another text meanwhile; counted down by the frames' time.
    void showNotice(const std::string& text);
    void countDownNotice(float elapsed);
    void setDeveloperCaption(const char* text) override;
    bool anyInput() const override { return mAnyInput; }
    bool navigationInput() const override { return mNavigationInput; }
    void clearNavigationInput() override { mNavigationInput = false; }
    // NavigatorInput.cpp.
    bool resetViewReleased() override;
    void finishStartup() override;
    void markStarted() override { mStarted = true; }
    void endStarting() override { mStarting = false; }

    // The set-up of the scene: the map from each clickable's node to the clickable, and
    // the scene set-up script.
    ZUtils::Result setUp();
    void updateClipDistances();
    // The camera's rest logged over the body its target stands on (or the target).
    void reportCameraRest(float elapsed);
    // Whether the body that the clickable at `node` stands on (its space body, the middle
    // of whose region is the body's centre) hides `position` (the clickable's marker)
    // from the camera at `camera`.
    bool hiddenByItsBody(ZScene::Node* node, const ZMath::Vec3<float>& camera, const ZMath::Vec3<float>& position);
    // The same for the clickable itself: a place its body hides is neither shown nor
    // picked.
    bool hiddenByItsBody(Clickable* clickable, const ZMath::Vec3<float>& camera, const ZMath::Vec3<float>& position);
    void trackTarget();
    ZUtils::Result persistDatabaseReferences(ZIO::Codec* codec);
    ZUtils::Result persistScript(ZIO::Codec* codec);
    Navigator* asNavigator() { return this; }
    // The launcher's start-up service, asked for by class id until it is once found
    // missing: without it developer mode stays off, and asking on every frame would log
    // the missing class on every frame.
    ZUtils::Ptr<StartupService> startupService();

    // The states and their transitions (NavigatorStates.cpp; the states in states/).
    void registerStates();
    // The clearance above the surface of the named clickable's near bumper, when that
    // bumper is a planet shape; else nothing.
    void setNearBumperOffset(const char* clickableName, float offset);

    // Input (NavigatorInput.cpp).
    struct InputRecord {
        float value = 0.0f;
        float delta = 0.0f;
        uint32_t action = 0;
        ZUtils::Ptr<ZShell::Attribute> bound;
        bool navigation = false;
    };
    void bindInputs();
    void processInput();
    void updateMousePosition();
    void runKeyCommands();
    InputRecord* record(uint32_t action);
    bool isDown(uint32_t action);
    bool isPressed(uint32_t action);
    bool isReleased(uint32_t action);
    bool pressTakenByControl();
    bool turnPressed();
    float deltaOf(uint32_t action);
    void resetToOrbit(InteractiveController* controller);
    void setCursorShape(int32_t shape);
    void toggleNearBumpers();
    // The Screen's scene context's helper run, when it has one.
    void invokeSceneHelper();
    // Pauses every dinosaur of the Earth's zone, or resumes them.
    void toggleDinosaurs();
    ZUtils::Ptr<Planet> findEarth();
    void connectAccount();
    static bool screenSaverOption();
    static bool onlyQEndsScreenSaver();
    void writeMemoryReport();
    void writeProfileReport();
    void cycleStatistics();

    // The scene fix-up (NavigatorScene.cpp), which calls the set-up script first.
    void fixUpScene();
    void callSceneScript();
    void registerStoredBodies(Orbiter* orbiter);
    void setEraDate();
    // The camera transform made a simulation centre of the Screen's scene context.
    void addCameraAsSimulationCentre();

    // The overlays made when the start-up ends (NavigatorBenchmark.cpp).
    void createOverlays();

protected:
    void declareAttributes() override { declareBoolAttribute(&mEnabled, kAttrEnabled, 0); }

private:
    // Configuration
    ZUtils::Ptr<ZInput::InputManager> mInputManager;
    int32_t mEra = 0;
    bool mStartupServiceMissing = false;
    WindowHandle* mWindow = nullptr;
    float mFrameRate = 30.0f;
    bool mEnabled = false;
    bool mInitialised = false;
    bool mIdleAttract = true;
    bool mStarting = true;
    bool mStarted = false;
    bool mScreenSaver = false;
    // As screen saver, only the quit key (Q) ends the run: other keys and the pointer do not.
    bool mOnlyQEndsScreenSaver = false;

    // Scene objects
    ZUtils::Ptr<ZScene::Zone> mZone;
    ZUtils::Ptr<ZScene::Camera> mCamera;
    ZUtils::Ptr<ZScene::CameraLayer> mCameraLayer;
    ZUtils::Ptr<ControllableTransform> mCameraTransform;
    ZUtils::Ptr<ClickableManager> mClickableManager;
    ZUtils::Ptr<Clickable> mTarget;
    std::map<ZScene::Node*, ZUtils::Ptr<Clickable>> mClickableMap;
    ZUtils::Ptr<MarkupManager> mMarkupManager;
    std::vector<ZUtils::Ptr<Bubble>> mBubbles;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mDatabaseReferences;
    ZUtils::Ptr<ZIO::MediaObject> mScript;
    ZUtils::Ptr<SceneScript> mSceneScript = ZUtils::make<SceneScript>();

    // Show objects
    ZUtils::Ptr<Documentary> mDocumentary;
    ZUtils::Ptr<InteractiveController> mInteractiveController;
    ZUtils::Ptr<TransitionController> mTransitionController;
    ZUtils::Ptr<AttractShotSelector> mShotSelector;
    PlanRunner mPlans;
    ZUtils::Ptr<Fader> mFader;
    ZUtils::Ptr<MouseCursor> mCursor;
    ZUtils::Ptr<ZScene::StatsLayer> mStatsLayer;
    ZUtils::Ptr<ZScene::TextLayer> mCaptionLayer;
    ZUtils::Ptr<ZScene::TextLayer> mCaptionShadowLayer;
    std::string mCaption;
    // How long a notice shows, and what is left of it.
    static constexpr float kNoticeSeconds = 4.0f;
    std::string mNotice;
    float mNoticeSeconds = 0.0f;

    // The benchmark's run, whose figures its result shows.
    ZUtils::Ptr<StateBenchmarkRunning> mBenchmarkRun;

    // Input
    ZUtils::Ptr<ZInput::InputMapping> mInputMapping;
    std::vector<InputRecord> mInputRecords;
    ZUtils::Ptr<ZShell::Attribute> mMouseRelative;
    float mMousePosition[2] = {0.0f, 0.0f};
    float mPreviousMousePosition[2] = {0.0f, 0.0f};
    bool mIgnoreInput = true;
    bool mDragging = false;
    bool mDinosaursPaused = false;
    float mLookPressPosition[2] = {0.0f, 0.0f};
    int32_t mDateStepUnit = 3;
    uint32_t mMemoryReportRequest = 0;
    MemoryReport mMemoryReport;
    uint32_t mProfileReportRequest = 0;
    ProfileReport mProfileReport;
    CameraRestReport mCameraRest;
    bool mAnyInput = false;
    bool mNavigationInput = false;

    // Account
    ZUtils::Ptr<InfospaceSecurity> mSecurity;
    ZUtils::Ptr<InfospaceAccount> mAccount;
};

} // namespace HV
