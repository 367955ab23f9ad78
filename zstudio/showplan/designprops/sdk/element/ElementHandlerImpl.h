// The element editing service (ZShowPlan::ElementHandler): a stateless singleton whose
// every edit is one compound action of the host's undo history, cancelled (undoing
// what it did) on the first failing step. It is also the elements' lifetime plug-in:
// an element the host deletes is first taken out of its group, its members deleted
// and its connections removed, in the deletion's step.
#pragma once

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

class ElementHandlerImpl final
    : public ZUtils::Implement<ElementHandler, ZStudio::UUIDPlugin, ZStudio::LifetimePlugin> {
public:
    ZUtils::String makeUniqueConnectorName(Element* element, const char* base) override;
    ZUtils::Result findCommonAncestor(ZStudio::ObjectList* entries, Element** out) override;
    bool canGroup(ZStudio::ObjectList* entries) override;
    bool canReparent(Element* element, ElementGroup* group) override;
    ZUtils::Result reparent(ZStudio::Entry* entry, ZStudio::Entry* group) override;
    ZUtils::Result ungroup(ZStudio::Entry* entry) override;
    ZUtils::Result deleteElement(ZStudio::Entry* entry) override;
    ZUtils::Result removeConnector(Connector* connector) override;
    ZUtils::Result renameConnector(Connector* connector, const char* name) override;

    // Serves the Element interface.
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override;
    // The host's deletion notice about an element's entry unlinks the element.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override;

private:
    // Deletes the members of a group, removes the connections of every connector and
    // takes the element out of its group (none: nothing), each a step inside the open
    // one; the first failure is answered.
    ZUtils::Result unlinkElement(ZStudio::Entry* entry, Element* element);
    // Removes every connection of the connector through the connection service, each
    // as a step inside the open one; 0x80000000 before any change when a connection's
    // entry is read-only.
    ZUtils::Result detachConnections(Connector* connector);
};

} // namespace ZShowPlan
