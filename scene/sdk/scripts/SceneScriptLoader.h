// The scene's script loader: the module "ZScene" with the native type "UpdateState" (a
// node's update state, read and written by scripts during the update), the programs of
// the scene interfaces scripts name (Node, Container, UpdateContext), and the script
// members that bind nodes and layers to a parent and find the joints of skins.
#pragma once

#include "zscripting/Runtime.h"
#include "zutils/Implement.h"

namespace ZScene {

class SceneScriptLoader final : public ZUtils::Implement<ZScripting::Loader> {
public:
    ZUtils::Result install(bool isDefault, ZScripting::Binding* binding) override;
    // Nothing (and 0) for a program that is no scripted description or for other
    // interfaces.
    ZUtils::Result extendInterface(ZScripting::Class* program, const ZUtils::UUID& iid) override;
};

} // namespace ZScene
