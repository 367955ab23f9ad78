/*
 * Carries out the changes of group membership, connector names and connector presence that the
 * element service records. A run first resolves the stored entry, and the point id where an
 * existing connector is needed, so it works on the object found at that moment. Reparenting and
 * renaming each use one routine for both directions, while removing a connector has two, linked by
 * the connector kept between them.
 */
#include "ElementActions.h"

#include <algorithm>
#include <vector>

#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zutils/Identity.h"

namespace ZShowPlan {

namespace ElementHelpers {

namespace {

std::string nameOf(ZStudio::Entry* entry)
{
    const char* name = entry ? entry->getName() : nullptr;
    return name && *name ? name : "<unnamed>";
}

} // namespace

ReparentActionImpl::ReparentActionImpl(ZStudio::Entry* group, ZStudio::Entry* element, bool adding)
    : ActionBase("Parent diagram element: " + nameOf(element)), mParent(group), mChild(element), mAdding(adding)
{}

ZUtils::Result ReparentActionImpl::apply(bool add)
{
    ZUtils::Ptr<ElementGroup> group = ZStudio::entryObject<ElementGroup>(mParent.get());
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(mChild.get());
    if (!group || !element)
        return ZUtils::kFailure;
    if (!add) {
        const std::vector<ZUtils::Ptr<Element>> members = membersOf(group.get());
        const auto held = std::find_if(members.begin(), members.end(), [&element](const ZUtils::Ptr<Element>& member) {
            return ZUtils::sameObject(member.get(), element.get());
        });
        // Noted at each removal, so that a later add by the same action can restore the position.
        // An add that follows no removal finds kNoPlace and leaves the element last.
        mPlace = held == members.end() ? kNoPlace : static_cast<uint32_t>(held - members.begin());
        return group->removeChild(element.get());
    }
    const ZUtils::Result result = group->addChild(element.get());
    if (ZUtils::failed(result) || mPlace == kNoPlace)
        return result;
    // The group appends it: the members that stood after it go behind it again, in
    // their order.
    for (uint32_t count = group->getChildCount(); mPlace + 1 < count; --count) {
        // Example: B was taken from A B C D, so mPlace is 1, and adding it gives A C D B. Moving
        // the member at index 1 to the end gives A D B C, then A B C D; count has gone from 4 to 2
        // and the loop stops. The index stays the same because each removal brings the next
        // follower to it.
        ZUtils::Ptr<Element> follower;
        if (ZUtils::failed(group->getChild(mPlace, follower.put())) || !follower ||
            ZUtils::failed(group->removeChildAt(mPlace)) || ZUtils::failed(group->addChild(follower.get())))
            return ZUtils::kFailure;
    }
    return result;
}

RenameCtorActionImpl::RenameCtorActionImpl(ZStudio::Entry* element, uint32_t pointId, std::string oldName,
                                           std::string newName)
    : RenameCtorActionImpl()
{
    mElement = element;
    mPointId = pointId;
    mOldName = std::move(oldName);
    mNewName = std::move(newName);
}

ZUtils::Result RenameCtorActionImpl::setName(const std::string& name)
{
    ZUtils::Ptr<Connector> connector = connectorAt(ZStudio::entryObject<Element>(mElement.get()).get(), mPointId);
    if (!connector)
        return ZUtils::kFailure;
    const ZUtils::Result result = connector->rename(name.c_str());
    // Announced whether or not the connector took the name; the caller still gets the result of
    // the rename.
    ZStudio::announceEntryChanged(mElement.get());
    return result;
}

RemoveCtorActionImpl::RemoveCtorActionImpl(ZStudio::Entry* element, Connector* connector) : RemoveCtorActionImpl()
{
    mElement = element;
    mPointId = connector->getPointId();
    mConnector = connector;
}

ZUtils::Result RemoveCtorActionImpl::undo()
{
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(mElement.get());
    if (!element || !mConnector)
        return ZUtils::kFailure;
    const ZUtils::Result result = element->addConnector(mConnector.get());
    ZStudio::announceEntryChanged(mElement.get());
    return result;
}

ZUtils::Result RemoveCtorActionImpl::redo()
{
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(mElement.get());
    // Searched by point id on every run, so after an undo the connector standing there now is the
    // one removed, and mConnector is renewed to match for the next undo.
    ZUtils::Ptr<Connector> connector = connectorAt(element.get(), mPointId);
    if (!connector)
        return ZUtils::kFailure;
    mConnector = connector;
    const ZUtils::Result result = element->removeConnector(connector.get());
    ZStudio::announceEntryChanged(mElement.get());
    return result;
}

} // namespace ElementHelpers

} // namespace ZShowPlan
