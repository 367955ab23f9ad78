// The scene configuration: a stored open action that, when the database holding it is
// opened, runs the open actions it depends on and then installs its scene context,
// clear flags and clear colour on the Screen, once.
//
//     ZUtils::Ptr<ZScene::SceneConfiguration> config(ZScene::CSceneConfiguration::kCLSID);
//     config->setSceneContext(context);
//     config->setClearColor(ZMath::Vec4f(0, 0, 0.2f, 1));
//     config->run();                       // the Screen now runs `context`
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zscene/SceneContext.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"

namespace ZScene {

// ZStore::OpenAction::run applies the configuration.
class SceneConfiguration : public ZStore::OpenAction {
public:
    Z_INTERFACE(SceneConfiguration, ZStore::OpenAction, "{2557A5BA-1004-11DB-8F00-000FEA25C2F5}");

    virtual bool isApplied() = 0;
    // Appends the action unless it is listed already.
    virtual ZUtils::Result addAction(ZStore::OpenAction* action) = 0;
    // Removes the action's first occurrence, if any.
    virtual ZUtils::Result removeAction(ZStore::OpenAction* action) = 0;
    // A new collector of the dependencies in order.
    virtual ZUtils::Result getActions(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result setSceneContext(SceneContext* context) = 0;
    // kFailure when none is set.
    virtual ZUtils::Result getSceneContext(SceneContext** out) = 0;
    virtual ZUtils::Result setClearFlags(uint32_t flags) = 0;
    virtual uint32_t getClearFlags() = 0;
    virtual ZUtils::Result setClearColor(const ZMath::Vec4f& color) = 0;
    virtual ZUtils::Result getClearColor(ZMath::Vec4f& color) = 0;
};

struct CSceneConfiguration {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2557A5BB-1004-11DB-8F00-000FEA25C2F5}");
};

} // namespace ZScene
