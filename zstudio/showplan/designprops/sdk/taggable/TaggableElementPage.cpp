/*
 * Lets a user of the editor add tags, which are time connectors, to elements that accept them. The
 * menu entry puts the element's entry into a command context; the command reads that context and
 * calls the tag service, which checks the element, makes the name unique, adds the tag and records
 * an undoable action. The new connector then goes back to the caller as the command's answer in
 * the same context. The action holds the element's entry, the point id, the name and an offset
 * instead of the connector, so undo and redo look up the element afresh on each run.
 */
#include "TaggableElementPage.h"

#include <vector>

#include "classes/PlanClassDescs.h"
#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "common/PlanMenus.h"
#include "element/ElementActions.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ElementHandler.h"

namespace ZShowPlan {

namespace {

// A bar with a flag on it.
const std::vector<const char*> kTaggablePicture = {
    "                ", "      x         ", "      xxx       ", "      xxxxx     ",
    "      xxx       ", "      x         ", "  #   x     #   ", "  #...x.....#   ",
    "  #ooooooooo#   ", "  #ooooooooo#   ", "  #.........#   ", "  #         #   ",
    "                ", "################", "                ", "                ",
};

} // namespace

TaggableElementDescImpl::TaggableElementDescImpl()
{
    // Each character used in kTaggablePicture needs a row in this palette: space, '#', '.', 'x'
    // and 'o'. The icon's owner is a temporary that lives until the end of this statement, so the
    // raw pointer holds for the call.
    describeInterface(*this, TaggableElement::kIID, "TaggableElement",
                      "An action on a Timeline that can have tags added.",
                      pictureIcon("zstudio:showplan:taggableelement", kTaggablePicture,
                                  {"  c None", "# c #404850", ". c #F0F4F8", "x c #C03030", "o c #3070C0"})
                          .get());
    addBaseId(TimeElement::kIID);
}

ZUtils::Result TaggableElementDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    if (!object)
        return InterfaceDescBase::addContextCommands(object, menu);
    // Both names are owning pointers. An object that is no taggable element, or one that takes no
    // tags at the moment, leaves the menu as it was and still counts as success.
    const auto [entry, element] = menuTargetOf<TaggableElement>(object, menu);
    if (!element || !element->canAddTags())
        return ZUtils::kSuccess;
    addSeparator(menu);
    // Only field 0 is filled. The command therefore finds neither a name (field 1) nor seconds
    // (field 2), and asks for a tag with a null name at offset 0, the element's start.
    addCommandEntry(menu, kCreateConnectorCmdClass, ZStudio::makeCommandContext(0, entry.get()).get(),
                    "Create Connector", isWritable(entry.get()));
    return ZUtils::kSuccess;
}

// The out pointer must not be null, as it is cleared before the first check; on a refusal the
// caller thus reads null instead of a stale value. On success the caller owns one reference to the
// new tag.
ZUtils::Result TaggableElementHandlerImpl::createTag(ZStudio::Entry* entry, const char* name, const Time* offset,
                                                     TimeConnector** out)
{
    *out = nullptr;
    if (!isWritable(entry))
        return refuseArgument("No element to tag, or one that cannot be changed");
    ZUtils::Ptr<TaggableElement> element = ZStudio::entryObject<TaggableElement>(entry);
    if (!element || !element->canAddTags() || !offset)
        return refuseArgument("The element takes no tags");
    ZUtils::Ptr<ElementHandler> elements(kElementHandlerClass);
    if (!elements)
        return ZUtils::kFailure;
    // The name may be null here, as the command passes null when its context has no name field.
    const ZUtils::String unique = elements->makeUniqueConnectorName(element.get(), name);
    ZUtils::Ptr<TimeConnector> tag;
    // No point id is asked for on first creation. The action below reads the id that the tag ended
    // up with, and redo asks for that one.
    const ZUtils::Result result = element->addTag(unique.utf8(), kNoPoint, *offset, tag.put());
    ZStudio::announceEntryChanged(entry);
    if (ZUtils::failed(result) || !tag)
        return result;
    ZUtils::Ptr<ZStudio::ActionManager> manager;
    // Must run before the detach below, which empties the pointer: the action's constructor reads
    // the id, name and time from the live tag. Without an action manager the tag is still created
    // and returned, just not recorded.
    if (ZUtils::succeeded(manager.create(ZStudio::kActionManagerClass)) && manager)
        manager->addAction(ZUtils::make<TaggableElementHelpers::CreateTimeCtorActionImpl>(entry, tag.get()).get());
    *out = tag.detach();
    return result;
}

namespace TaggableElementHelpers {

CreateConnectorCmdImpl::CreateConnectorCmdImpl() : ZStudio::ArgumentCommand({0})
{
    setName("zstudio:showplan:taggableElement.connector.create");
    setText("Create Connector");
}

ZUtils::Result CreateConnectorCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = contextEntry<Element>(context, 0);
    if (!entry)
        return refuseArgument("The command's context gives no element");
    ZUtils::Ptr<ZStudio::TextValue> name = ZStudio::messageObject<ZStudio::TextValue>(context, 1);
    // The local copy keeps the characters alive for the createTag call. An absent name is passed
    // on as null, not as an empty string, so the service can tell the two apart.
    const std::string text = name ? name->getText() : "";
    ZUtils::Ptr<ZMessage::Field> seconds = contextField(context, 2);
    const Time offset = Time::fromSeconds(seconds ? seconds->getFloat() : 0.0f);
    ZUtils::Ptr<TaggableElementHandler> handler(kTaggableElementHandlerClass);
    ZUtils::Ptr<TimeConnector> tag;
    const ZUtils::Result result =
        handler ? handler->createTag(entry.get(), name ? text.c_str() : nullptr, &offset, tag.put()) : ZUtils::kFailure;
    if (tag)
        answerNewObject(context, tag.get());
    return result;
}

// Expects a connector that already sits on the element, since its id, name and time are read at
// once.
CreateTimeCtorActionImpl::CreateTimeCtorActionImpl(ZStudio::Entry* element, TimeConnector* connector)
    : CreateTimeCtorActionImpl()
{
    mElement = element;
    mConnectorId = connector->getPointId();
    mName = connector->getName() ? connector->getName() : "";
    ZUtils::Ptr<TimeElement> timed = ZStudio::entryObject<TimeElement>(element);
    if (timed) {
        ZUtils::Ptr<TimeConnector> start;
        timed->getTimeConnector(kStartPoint, start.put());
        // Kept relative to the start so that redo follows an element that has moved: with the
        // start at 10 s and the tag at 12.5 s this stores 2.5 s, and redo hands addTag 2.5 s
        // wherever the start is by then.
        mOffset = timeOf(connector) - timeOf(start.get());
    }
}

ZUtils::Result CreateTimeCtorActionImpl::undo()
{
    ZUtils::Ptr<TaggableElement> element = ZStudio::entryObject<TaggableElement>(mElement.get());
    if (!element)
        return ZUtils::kFailure;
    ZUtils::Ptr<Connector> tag;
    element->getConnector(mConnectorId, tag.put());
    // A tag that is already gone is no error: the removal is skipped and undo still succeeds. Only
    // a missing element makes it fail.
    if (tag)
        element->removeConnector(tag.get());
    ZStudio::announceEntryChanged(mElement.get());
    return ZUtils::kSuccess;
}

ZUtils::Result CreateTimeCtorActionImpl::redo()
{
    ZUtils::Ptr<TaggableElement> element = ZStudio::entryObject<TaggableElement>(mElement.get());
    if (!element)
        return ZUtils::kFailure;
    ZUtils::Ptr<TimeConnector> tag;
    // Reusing the stored id is what lets a following undo find the tag again, as it searches by
    // that id alone.
    const ZUtils::Result result = element->addTag(mName.c_str(), mConnectorId, mOffset, tag.put());
    ZStudio::announceEntryChanged(mElement.get());
    return result;
}

} // namespace TaggableElementHelpers

} // namespace ZShowPlan
