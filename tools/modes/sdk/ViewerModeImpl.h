// The application mode "view" ("ZScene::ApplicationModeView"): the 3D viewer. It wraps
// the run mode, builds a zone with a free-flying navigator, a camera layer, a text
// layer for messages and an input mapping, and walks through the cameras and
// containers of the open databases (loaded in the background) while the run mode runs
// the main loop. As the process log's info-level logger it shows every message on the
// screen for ten seconds.
//
// ViewerModeImpl.cpp: options, building the scene, ticks and messages.
// ViewerContent.cpp: the shader profile, the loadables and what is shown when one is
// loaded. ViewerActions.cpp: the input mapping and the mode's own actions.
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "AnimationPlayer.h"
#include "MemoryDumpReport.h"
#include "ViewerMessages.h"
#include "zinput/Device.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/Light.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Audio.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/TextLayer.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "ztoolsmodes/Loadable.h"
#include "ztoolsmodes/Navigator.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"

namespace ZScene {

// A stored object's ids.
struct StoredObjectId {
    uint32_t oid;
    ZUtils::UUID databaseId;
};

inline constexpr ZUtils::UUID kViewModeClass = ZUtils::UUID::literal("{B61B39F1-05C7-11DB-8F00-000FEA25C2F5}");

class ViewerModeImpl final
    : public ZUtils::Implement<ZShell::ApplicationMode, ZMessage::TickListener, ZUtils::Logger, LoadableListener> {
public:
    ViewerModeImpl();

    // ApplicationMode
    const char* name() override { return "view"; }
    const char* description() override { return "The z 3d viewer (requires zone or camera)"; }
    float priority() override;
    ZUtils::Result handleInput(ZShell::Application* application) override;
    ZUtils::Result attach(ZShell::Application* application) override;
    ZUtils::Result run(ZShell::Application* application) override;
    ZUtils::Result quit() override;

    // TickListener: the loading text, the message timer and the polled actions.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    // Logger: every text and message is shown on the text layer and passed on.
    ZUtils::Result write(const char* text) override;
    ZUtils::Result logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text) override;

    // LoadableListener
    void loadCompleted(Loadable* loadable, ZUtils::Unknown* object, ZUtils::Result result) override;
    void loadCancelled(Loadable* loadable) override;

private:
    // ViewerModeImpl.cpp
    ZUtils::Result buildScene(ZShell::Options* options);
    void stepMemoryReport();

    // ViewerContent.cpp
    // The objects of every class implementing the interface in every open database:
    // classes in the factory manager's order, databases in the manager's, objects in
    // each database's; with `firstOnly` the first alone.
    static std::vector<StoredObjectId> storedObjectsOf(const ZUtils::UUID& interfaceId, bool firstOnly);
    // The objects of the class in every open database, in the manager's order.
    static std::vector<StoredObjectId> storedOfClass(const ZUtils::UUID& classId);
    void addLoadable(const ZUtils::UUID& loaderClass, const StoredObjectId& id);
    ZUtils::Result chooseShaderProfile(ZShell::Options* options);
    ZUtils::Result fillLoadables(ZShell::Options* options);
    ZUtils::Result nextLoadable();
    void showContainer(Container* container);
    void showLoadedCamera(Camera* camera);
    void makeSceneCamera();

    // ViewerActions.cpp
    void buildInputMapping();
    void handleAction(uint32_t action, bool pressed);
    void scaleAnimationSpeed(float factor);
    void playAllAnimations();
    void rebuildShaders();

    ZUtils::Ptr<ZShell::ApplicationMode> mRunMode;
    ZShell::CStringOption mCameraName;
    ZShell::CStringOption mZoneName;
    ZShell::CFloatOption mCameraSpeed;
    ZShell::CFloatOption mAnimationSpeedOption;
    ZShell::CVec4fOption mStatsColor;
    ZShell::CBoolOption mStats;
    ZShell::CFloatOption mBackClip;
    ZShell::CStringOption mInput;

    ZUtils::Ptr<ZUtils::Logger> mPreviousLogger;
    const float mWidth = 1280.0f;
    const float mHeight = 1024.0f;
    ZUtils::Ptr<Zone> mZone;
    ZUtils::Ptr<SceneContext> mSceneContext;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
    ZUtils::Ptr<Camera> mSceneCamera;
    std::vector<ZUtils::Ptr<Loadable>> mLoadables;
    int32_t mCurrent = -1;
    // Loads failed one after the other since the last that succeeded.
    size_t mFailedInARow = 0;
    ZUtils::Ptr<Navigator> mNavigator;
    ZUtils::Ptr<CameraLayer> mCameraLayer;
    ZUtils::Ptr<TextLayer> mTextLayer;
    ViewerMessages mMessages;
    bool mLoading = false;
    ZUtils::Ptr<ZRender::Light> mHeadlight;
    ZUtils::Ptr<Microphone> mMicrophone;
    float mAnimationSpeed = 1.0f;
    bool mClockPaused = false;
    ZUtils::Ptr<ZInput::InputMapping> mMapping;
    std::vector<uint32_t> mActionIds;
    std::vector<std::pair<bool, ZUtils::Ptr<ZShell::Attribute>>> mPolledActions;
    MemoryDumpReport mMemoryReport;
    AnimationPlayer mAnimations;
};

} // namespace ZScene
