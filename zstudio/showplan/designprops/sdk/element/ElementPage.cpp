/*
 * Keeps an element's connector list current and fills the element's context menu. The handler
 * takes its entry from the control, shows it in a ConnectorList and subscribes last; a message
 * that concerns the list then goes from receive to update, which reads the list anew. The
 * description keeps nothing about a single element: it looks up the entry and the element from the
 * object handed to each call. Its menu entries only carry contexts, and the commands named by
 * class id do the edits when chosen.
 */
#include "ElementPage.h"

#include <vector>

#include "ElementActions.h"
#include "classes/PlanClassDescs.h"
#include "common/EntrySet.h"
#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "common/PlanMenus.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/Subscriptions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"
#include "zutils/Collectors.h"

namespace ZShowPlan {

namespace ElementHelpers {

namespace {

// The plan's messages the list follows, by the interface of their sender.
const ZUtils::UUID kFollowed[] = {Connector::kIID, TimeConnector::kIID, Element::kIID};

} // namespace

// The order matters: the list gets its entry and its first contents before the subscription, so
// receive meets a finished handler. A control that is no EntryControl leaves mEntry null; the list
// then stays unfilled and update does nothing.
ConnectorsHandlerImpl::ConnectorsHandlerImpl(ZUtils::Unknown*, ZStudio::Control* control)
    : ControlHandlerBase(control), mList(new ConnectorList(nullptr))
{
    if (auto* connectors = dynamic_cast<EntryControl*>(control))
        mEntry = connectors->entry();
    mList->setObjectName("connectorList");
    mList->setFixedHeight(120);
    mList->setEntry(mEntry.get());
    installPopupHelp(mList.data());
    if (mEntry)
        mList->refresh();
    subscribe(true);
}

// Ends the subscriptions before the list goes, so that no message is still being directed at a
// handler that is half torn down.
ConnectorsHandlerImpl::~ConnectorsHandlerImpl()
{
    subscribe(false);
    // The QPointer is null if Qt has already destroyed the list with its page, and deleting null
    // does nothing.
    delete mList.data();
}

// Both directions share this method because a subscription has to be taken back with the same
// filters it was made with. A filter changed for only one of them would leave the handler
// registered after its destruction.
void ConnectorsHandlerImpl::subscribe(bool on)
{
    ZMessage::CMessageManager messages;
    if (messages) {
        // The filter is the sender's interface, not one particular sender, so notices about other
        // elements of the plan arrive as well and also refresh the list.
        for (const ZUtils::UUID& followed : kFollowed)
            on ? messages->subscribe(nullptr, this, 0, 0, &followed)
               : messages->unsubscribeFiltered(nullptr, this, 0, 0, &followed);
    }
    // "Entry changed" does not come under the plan's interfaces above; it is followed at its
    // source, the entry manager.
    ZUtils::Ptr<ZStudio::EntryManager> entries;
    if (ZUtils::succeeded(entries.create(ZStudio::kEntryManagerClass)) && entries)
        ZStudio::subscribeToSource(this, entries.get(), on);
}

// Does nothing once Qt has destroyed the list or when the control gave no entry, and still answers
// success.
ZUtils::Result ConnectorsHandlerImpl::update()
{
    if (mList && mEntry)
        mList->refresh();
    return ZUtils::kSuccess;
}

// Entry changes are narrowed to this handler's own entry, while the plan's notices refresh the
// list whoever sent them. Other message types are ignored with success.
ZUtils::Result ConnectorsHandlerImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!mList || !message)
        return ZUtils::kSuccess;
    const uint32_t type = message->getType();
    if (type == ZStudio::kEntryChangedMessage) {
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Entry> entry;
        // Without an entry the message is about any object.
        if (ZUtils::failed(message->getField(ZStudio::kEntryField, field.put())) || !field ||
            ZUtils::failed(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) || !entry ||
            entry.get() == mEntry.get())
            update();
    } else if (type == kConnectorNotice || type == kConnectionNotice || type == kRenamedNotice ||
               type == kTimeChangedNotice) {
        update();
    }
    return ZUtils::kSuccess;
}

} // namespace ElementHelpers

namespace {

// A connector with a tag on a line: the element's picture.
const std::vector<const char*> kElementPicture = {
    "                ", "                ", "  ############  ", "  #..........#  ",
    "  #..........#  ", "  #..xxxxxx..#  ", "  #..xxxxxx..#  ", "  #..........#  ",
    "  #..........#  ", "  #..oooooo..#  ", "  #..........#  ", "  ############  ",
    "                ", "                ", "                ", "                ",
};

// The split command's context: the connector, and whether the tag's connections go
// before the split (to the second half's start) or after it (to the first half's end).
ZUtils::Ptr<ZMessage::Message> splitContext(Connector* connector, bool before)
{
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(kConnectorArg, connector);
    if (context)
        context->addBoolField(kSplitBeforeArg, before);
    return context;
}

} // namespace

ElementDescImpl::ElementDescImpl()
{
    describeInterface(*this, Element::kIID, "Element", "An action within a Show Plan",
                      pictureIcon("zstudio:showplan:element", kElementPicture,
                                  {"  c None", "# c #404850", ". c #F0F4F8", "x c #3070C0", "o c #202428"})
                          .get());
    mPage = ZStudio::createPageDesc("Element", nullptr, nullptr, "zstudio/showplan/design/element");
    mConnectors = ZUtils::make<ElementHelpers::ConnectorsDescImpl>("Connectors");
}

ZUtils::Result ElementDescImpl::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    return addEntryControlGroup(object, page, mPage.get(), Element::kIID, mConnectors.get());
}

// Answers success in every case and writes `out` only when a set was made, so the caller must
// start with a null pointer to tell "nothing" from a result.
ZUtils::Result ElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown*,
                                                     ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (flag || !object || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry.get());
    if (!element)
        return ZUtils::kSuccess;
    std::vector<ZUtils::Ptr<ZStudio::Entry>> connections;
    // Goes from the element to its connectors and from each connector to the connections it holds;
    // what is listed are the connections' entries, not the elements at their other ends.
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element.get()))
        for (const HeldConnection& held : connectionsOf(connector.get()))
            connections.push_back(ZStudio::findEntry(held.connection.get()));
    // Detaching hands the set's reference to the caller, who has to release it.
    if (ZUtils::Ptr<ZStudio::ObjectSet> set = entrySetOf(connections))
        *out = set.detach();
    return ZUtils::kSuccess;
}

// Without an object the base class answers. Otherwise the entries common to all elements come
// first, then those that depend on the single connectors.
ZUtils::Result ElementDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    if (!object)
        return InterfaceDescBase::addContextCommands(object, menu);
    const auto [entry, element] = menuTargetOf<Element>(object, menu);
    if (!element)
        return ZUtils::kSuccess;
    addSeparator(menu);
    addZoomEntries(menu, entry.get());
    // One context serves both commands below, since each works on the element's entry.
    ZUtils::Ptr<ZMessage::Message> onEntry = ZStudio::makeCommandContext(kElementArg, entry.get());
    addCommandEntry(menu, kRemoveElementCmdClass, onEntry.get(), "Delete Element", true);
    // The group asked is the one around the element's own group. For an element in B, with B
    // inside A, A must accept it; if B lies in no other group, `outer` is null and the entry is
    // not offered.
    ZUtils::Ptr<ElementGroup> parent = parentOf(element.get());
    ZUtils::Ptr<ElementGroup> outer = parentOf(parent.get());
    if (outer && outer->canAddChild(element.get()))
        addCommandEntry(menu, kUngroupCmdClass, onEntry.get(), "Remove from Group", true);
    // The groups are filled side by side in one pass over the connectors and added to the menu
    // after it, which keeps each command's connectors together instead of mixing the commands
    // connector by connector.
    MenuGroup rename("Rename Connector");
    MenuGroup remove("Delete Connector");
    MenuGroup splitBefore("Split before Connector");
    MenuGroup splitAfter("Split after Connector");
    ZUtils::Ptr<Play2DAudioElementHandler> audio(kPlay2DAudioElementHandlerClass);
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element.get())) {
        // A std::string must not be built from a null pointer, so a connector without a name gets
        // an empty one.
        const std::string name = connector->getName() ? connector->getName() : "";
        if (connector->isDeletable())
            remove.add(kRemoveConnectorCmdClass, ZStudio::makeCommandContext(kConnectorArg, connector.get()), name);
        if (connector->isRenamable())
            rename.add(kRenameConnectorCmdClass, ZStudio::makeCommandContext(kConnectorArg, connector.get()), name);
        // The service refuses connectors whose owner is no Play2DAudioElement, so other elements
        // get no split entries. Without the service both split groups stay empty.
        if (audio && audio->canSplitAtConnector(connector.get())) {
            splitBefore.add(kSplitCmdClass, splitContext(connector.get(), true), name);
            splitAfter.add(kSplitCmdClass, splitContext(connector.get(), false), name);
        }
    }
    rename.addTo(menu);
    remove.addTo(menu);
    splitBefore.addTo(menu);
    splitAfter.addTo(menu);
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
