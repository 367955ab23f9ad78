// The group layer ("ZScene::CGroupLayer"): a container of layers that is itself a layer
// (Container and Layer). It places its children together (position and angle in layer
// space), shows and hides them together, and lets each draw in its own phase and sort
// key. Children follow the group through the world matrix of its root:
//
//     ZUtils::Ptr<ZScene::Container> group(ZScene::CGroupLayer::kCLSID);
//     group->addNode(image.get());
//     ZUtils::Ptr<ZScene::Node> root;
//     group->getRoot(root.put());
//     image->setInput(ZScene::kAttrMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
#pragma once

#include "zscenerenderables/Layer.h"
#include "zutils/UUID.h"

namespace ZScene {

struct CGroupLayer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{95630220-F441-11DC-8658-001BFC65C205}");
};

} // namespace ZScene
