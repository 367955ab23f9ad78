// Two optimisation modules on containers:
// - the container condenser (priority 60) replaces a zone that holds one node besides
//   its root, and that no node hangs from, by that node: the node moves into the
//   zone's container, hangs from the zone's parent and takes the zone's name. A zone
//   met for the first time, or with another node count than last time, asks for
//   another run;
// - the level-of-detail child zone collapser (priority 30) takes part in every run
//   and changes nothing.
#pragma once

#include <map>

#include "ModuleSupport.h"

namespace ZScene {

class Container;

class ContainerCondenser final : public OptimizerModuleBase {
public:
    ContainerCondenser();
    ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) override;

private:
    bool tryCondensingNode(SceneGraphNode* zone);

    // Every removable zone met, by identity (not counted), with its last node count.
    std::map<Container*, uint32_t> mSeenZones;
};

class LODChildZoneCollapser final : public OptimizerModuleBase {
public:
    LODChildZoneCollapser();
    // Changes nothing: 1, at once.
    ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) override;
};

} // namespace ZScene
