// Two optimisation modules that thin out transform nodes:
// - the transform condenser (priority 10) merges a transform without scale into its
//   transform children, when nothing else takes input from it and no child is
//   animated: each child takes the combined placement and hangs from the transform's
//   parent, and the transform goes;
// - the transform remover (priority 50) removes transforms that nothing takes input
//   from and that only stored scene nodes of the model or attribute bindings refer to,
//   and asks to run again after a removal so that parents freed by it go as well.
#pragma once

#include "ModuleSupport.h"

namespace ZScene {

class TransformCondenser final : public OptimizerModuleBase {
public:
    TransformCondenser();
    ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) override;

private:
    bool tryCondensingNode(SceneGraphNode* transform);

    // True until the first optimisation has asked to run again.
    bool mRunAgain = true;
};

class TransformRemover final : public OptimizerModuleBase {
public:
    TransformRemover();
    ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) override;

private:
    // 0 when every object referring to the transform is a stored node of the model or
    // a stored attribute binding; 1 (or the failure) when the transform must stay.
    static ZUtils::Result isReferencedElsewhere(SceneGraphNode* transform);
};

} // namespace ZScene
