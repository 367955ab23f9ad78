/*
 * Prepares an editor's group in its constructor, where a failed step returns early and leaves
 * mGroup null.
 */
#include "EntryGroup.h"

namespace ZStudio {

EntryGroup::EntryGroup(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page, GroupDesc* description)
{
    // mStatus keeps its initial kNoInterface on this return.
    if (!object || !page || ZUtils::failed(mEntry.query(object)) || ZUtils::failed(mPage.query(page)))
        return;
    ZUtils::Ptr<InterfaceControlGroup> group;
    const ZUtils::Result made = group.create(kInterfaceControlGroupClass);
    if (ZUtils::failed(made) || !group) {
        // A success code that came without a group is turned into kFailure.
        mStatus = ZUtils::failed(made) ? made : ZUtils::kFailure;
        return;
    }
    group->setDesc(description);
    group->setInterfaceId(id);
    mGroup = group;
    mStatus = ZUtils::kSuccess;
}

} // namespace ZStudio
