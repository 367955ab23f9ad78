// "ZScene::CSceneOptimizer": loads the optimisation modules, orders them by priority,
// models a container and runs the enabled modules on the model until none asks to
// run again, refreshing the tool metadata of the container's database after each
// change. It is also the console command "optimizecontainer".
#pragma once

#include <vector>

#include "zeditcommand/EditCommand.h"
#include "zscenetools/SceneOptimizer.h"
#include "zutils/Implement.h"

namespace ZScene {

class SceneOptimizerImpl final : public ZUtils::Implement<SceneOptimizer, ZStore::EditCommand> {
public:
    ZUtils::Result loadModules() override;
    ZUtils::Result optimize(ZUtils::Unknown* container) override;
    ZUtils::Result enableAllModules() override;
    ZUtils::Result disableModule(SceneOptimizerModule* module) override;
    ZUtils::Result enableModule(SceneOptimizerModule* module) override;
    ZUtils::Result getEnabledModules(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getDisabledModules(ZUtils::UnknownCollector** out) override;

    const char* name() override;
    const char* shortName() override;
    const char* description() override;
    const char* usage() override;
    ZUtils::Result execute(uint32_t count, const char* const* words, ZStore::EditContext* context) override;

private:
    bool isDisabled(SceneOptimizerModule* module) const;
    ZUtils::Result listModules(bool disabled, ZUtils::UnknownCollector** out);
    // Clears, rebuilds and saves the tool metadata of the container's database.
    static void refreshToolMetadata(ZUtils::Unknown* container);

    std::vector<ZUtils::Ptr<SceneOptimizerModule>> mModules;
    std::vector<SceneOptimizerModule*> mDisabled;
};

} // namespace ZScene
