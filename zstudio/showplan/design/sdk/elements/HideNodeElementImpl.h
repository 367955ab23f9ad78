// The hide-node element ("ZShowPlan::CHideNodeElement"): at its start it hides a scene
// node (its container stops rendering it) or shows it again. Nothing is undone at the
// end: the node keeps the state the element gave it.
#pragma once

#include <stdint.h>

#include "OnceTargetElementBase.h"
#include "zscene/Node.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

class HideNodeElementImpl final : public OnceTargetElementBase<HideNodeElement, ZScene::Node> {
public:
    static constexpr ZUtils::UUID kCLSID = CHideNodeElement::kCLSID;

    explicit HideNodeElementImpl(ZUtils::Unknown* outer) : OnceTargetElementBase(outer) {}

    bool getHide() override { return mHide; }
    ZUtils::Result setHide(bool hide) override { return changeSetting(mHide, hide); }
    ZUtils::Result getNode(ZScene::Node** out) override { return copyTarget(out); }
    ZUtils::Result setNode(ZScene::Node* node) override { return setTarget(node); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // Start and resume hide or show the node: kFailure without one, the container's
    // answer otherwise (0 outside any container).
    ZUtils::Result start() override;

private:
    bool mHide = true;
};

} // namespace ZShowPlan
