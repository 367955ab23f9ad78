#include "ElementPage.h"

#include "ElementActions.h"
#include "common/PlanMenus.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/Subscriptions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zutils/Collectors.h"

namespace ZShowPlan {

namespace ElementHelpers {

namespace {

// The plan's messages the list follows, by the interface of their sender.
const ZUtils::UUID kFollowed[] = {Connector::kIID, TimeConnector::kIID, Element::kIID};

} // namespace

// A connector with a tag on a line: the element's picture.
static constexpr const char* kElementSmall = "16 16 5 1\n  c None\n# c #404850\n. c #F0F4F8\nx c #3070C0\no c #202428\n"
                                             "                \n                \n  ############  \n  #..........#  \n"
                                             "  #..........#  \n  #..xxxxxx..#  \n  #..xxxxxx..#  \n  #..........#  \n"
                                             "  #..........#  \n  #..oooooo..#  \n  #..........#  \n  ############  \n"
                                             "                \n                \n                \n                \n";

static std::string enlarged(const char* xpm)
{
    // The same picture drawn twice as large: each pixel of a row twice, each row twice.
    std::string text(xpm);
    std::string out = "32 32 5 1\n";
    size_t position = text.find('\n') + 1;
    for (int colour = 0; colour < 5; ++colour) {
        const size_t end = text.find('\n', position);
        out += text.substr(position, end - position + 1);
        position = end + 1;
    }
    while (position < text.size()) {
        const size_t end = text.find('\n', position);
        std::string row;
        for (char pixel : text.substr(position, end - position))
            row += std::string(2, pixel);
        out += row + "\n" + row + "\n";
        position = end + 1;
    }
    return out;
}

ConnectorsHandlerImpl::ConnectorsHandlerImpl(ZUtils::Unknown*, ZStudio::Control* control, int32_t)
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

ConnectorsHandlerImpl::~ConnectorsHandlerImpl()
{
    subscribe(false);
    delete mList.data();
}

void ConnectorsHandlerImpl::subscribe(bool on)
{
    ZMessage::CMessageManager messages;
    if (messages) {
        for (const ZUtils::UUID& followed : kFollowed)
            on ? messages->subscribe(nullptr, this, 0, 0, &followed)
               : messages->unsubscribeFiltered(nullptr, this, 0, 0, &followed);
    }
    ZUtils::Ptr<ZStudio::EntryManager> entries;
    if (ZUtils::succeeded(entries.create(ZStudio::kEntryManagerClass)) && entries)
        ZStudio::subscribeToSource(this, entries.get(), on);
}

ZUtils::Result ConnectorsHandlerImpl::update()
{
    if (mList && mEntry)
        mList->refresh();
    return ZUtils::kSuccess;
}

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

ZUtils::Result ConnectorsDescImpl::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                                 ZStudio::Control* control)
{
    *out = ZUtils::make<ConnectorsHandlerImpl>(parent, control, 0).detach();
    return ZUtils::kSuccess;
}

} // namespace ElementHelpers

ElementDescImpl::ElementDescImpl()
{
    setId(Element::kIID);
    setName("Element");
    setDescription("An action within a Show Plan");
    setIcon(ZStudio::registerIcon("zstudio:showplan:element", ElementHelpers::kElementSmall,
                                  ElementHelpers::enlarged(ElementHelpers::kElementSmall).c_str())
                .get());
    mPage = ZStudio::createPageDesc("Element", nullptr, nullptr);
    mConnectors = ZUtils::make<ElementHelpers::ConnectorsDescImpl>();
}

ZUtils::Result ElementDescImpl::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::ControlGroup> pageGroup;
    ZUtils::Ptr<ZStudio::InterfaceControlGroup> group;
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kNoInterface;
    ZUtils::Result result = group.create(ZStudio::kInterfaceControlGroupClass);
    if (ZUtils::failed(result))
        return result;
    group->setDesc(mPage.get());
    group->setInterfaceId(Element::kIID);
    auto control = ZUtils::make<EntryControl>(mConnectors.get(), entry.get());
    if (!control)
        return ZUtils::kFailure;
    group->addControl(control.get());
    return pageGroup->addControl(group.get());
}

namespace {

std::vector<ZUtils::Ptr<Connector>> connectorsOf(Element* element)
{
    std::vector<ZUtils::Ptr<Connector>> connectors;
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (!element || ZUtils::failed(element->getConnectors(all.put())) || !all)
        return connectors;
    ZUtils::Unknown* item = nullptr;
    while (all->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<Connector> connector;
        connector.query(item);
        item->release();
        if (connector)
            connectors.push_back(connector);
    }
    return connectors;
}

ZUtils::Ptr<ElementGroup> parentOf(Element* element)
{
    ZUtils::Ptr<ElementGroup> parent;
    if (element && ZUtils::failed(element->getParent(parent.put())))
        parent = nullptr;
    return parent;
}

} // namespace

ZUtils::Result ElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown*,
                                                     ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (flag || !object || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Element> element = objectOf<Element>(entry.get());
    ZUtils::Ptr<ZStudio::ObjectList> entries;
    ZUtils::Ptr<ZStudio::ObjectSet> set;
    if (!element || ZUtils::failed(entries.create(ZStudio::kObjectListClass)) || !entries ||
        ZUtils::failed(set.create(ZStudio::kObjectSetClass)) || !set)
        return ZUtils::kSuccess;
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element.get()))
        for (uint32_t i = 0; i < connector->getConnectionCount(); ++i) {
            ZUtils::Ptr<Connection> connection;
            uint32_t end = 0;
            if (ZUtils::succeeded(connector->getConnection(i, connection.put(), &end)))
                if (ZUtils::Ptr<ZStudio::Entry> found = ZStudio::findEntry(connection.get()))
                    entries->add(found.get(), 1);
        }
    set->setList(entries.get());
    *out = set.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ElementDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    if (!object)
        return InterfaceDescBase::addContextCommands(object, menu);
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (!menu || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Element> element = objectOf<Element>(entry.get());
    if (!element)
        return ZUtils::kSuccess;
    addSeparator(menu);
    addZoomEntries(menu, entry.get());
    ZUtils::Ptr<ZMessage::Message> onEntry = ZStudio::makeCommandContext(kElementArg, entry.get());
    addCommandEntry(menu, kRemoveElementCmdClass, onEntry.get(), "Delete Element", true);
    ZUtils::Ptr<ElementGroup> parent = parentOf(element.get());
    ZUtils::Ptr<ElementGroup> outer = parentOf(parent.get());
    if (outer && outer->canAddChild(element.get()))
        addCommandEntry(menu, kUngroupCmdClass, onEntry.get(), "Remove from Group", true);
    MenuGroup rename("Rename Connector");
    MenuGroup remove("Delete Connector");
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element.get())) {
        const std::string name = connector->getName() ? connector->getName() : "";
        if (connector->isDeletable())
            remove.add(kRemoveConnectorCmdClass, ZStudio::makeCommandContext(kConnectorArg, connector.get()), name);
        if (connector->isRenamable())
            rename.add(kRenameConnectorCmdClass, ZStudio::makeCommandContext(kConnectorArg, connector.get()), name);
    }
    rename.addTo(menu);
    remove.addTo(menu);
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
