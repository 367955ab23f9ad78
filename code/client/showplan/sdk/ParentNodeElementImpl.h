// The parent node element ("HV::CParentNodeElement"): at its start it puts node 1 into
// node 2's container and binds node 1's parent input to node 2's world matrix. Nothing
// is undone at the end: the new parenting outlasts the element.
#pragma once

#include <stdint.h>

#include "showplan/PlanElements.h"
#include "zio/StoredVersion.h"
#include "zsshowplanbase/StandardElementBase.h"

namespace HV {

class ParentNodeElementImpl final : public ZShowPlan::OnceElementBase<ParentNodeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CParentNodeElement::kCLSID;

    explicit ParentNodeElementImpl(ZUtils::Unknown* outer) : OnceElementBase(outer) {}

    ZUtils::Result getNode1(ZScene::Node** out) override;
    ZUtils::Result getNode2(ZScene::Node** out) override;
    // Both report a change, also of an unchanged node.
    ZUtils::Result setNode1(ZScene::Node* node) override { return storeSetting(mNode1, node); }
    ZUtils::Result setNode2(ZScene::Node* node) override { return storeSetting(mNode2, node); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // Re-parents node 1; kFailure without it.
    ZUtils::Result start() override;

private:
    ZUtils::Ptr<ZScene::Node> mNode1;
    ZUtils::Ptr<ZScene::Node> mNode2;
};

} // namespace HV
