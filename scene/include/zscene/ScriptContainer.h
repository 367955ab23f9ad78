// The script container: a container with a transform whose behaviour a script extends
// through hook functions, and the loader that gives scripts the scene's types.
//
// Hooks, each called when the script defines it (extra arguments are not passed to a
// function that declares fewer parameters):
//   onNodeAdded(container, node)            after addNode added a node
//   onActivate(container)                   after each activate
//   onDeactivate(container)                 before each deactivate
//   preUpdate(container, context, state, flags)   before the children's update
//   postUpdate(container, context, state, flags)  after it (either one makes the
//                                           container ask for an update every frame)
//   onLoaded(container, queue, handle)      after the container was loaded
// The container answers ZScripting::Scriptable; its root follows the container's world
// matrix, so children bound to the root move with the container.
#pragma once

#include "zscene/Node.h"
#include "zscene/Scriptable.h"
#include "zutils/UUID.h"

namespace ZScene {

class CScriptContainer : public ZUtils::Ptr<Container> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{15471760-A4C7-11DC-A3E9-00FFF7E4FA55}");
    CScriptContainer() : Ptr(kCLSID) {}
};

// The loader of the script module "ZScene" (the native type "UpdateState") and of the
// script members of nodes ("parent", "setParent"), layers ("setParent") and skins
// ("joint"). The script runtime creates it by class id.
class CSceneLoader : public ZUtils::Ptr<ZScripting::Loader> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{761AB560-322A-11DD-A3E9-00FFF7E4FA55}");
    CSceneLoader() : Ptr(kCLSID) {}
};

} // namespace ZScene
