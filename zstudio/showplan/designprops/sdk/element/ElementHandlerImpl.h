// The element editing service (ZShowPlan::ElementHandler): a stateless singleton whose
// every edit is one compound action of the host's undo history, cancelled (undoing
// what it did) on the first failing step.
#pragma once

#include "zsshowplandesignprops/ElementHandler.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

class ElementHandlerImpl final : public ZUtils::Implement<ElementHandler> {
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

private:
    // Removes every connection of the connector through the connection service, each
    // as a step inside the open one; 0x80000000 before any change when a connection's
    // entry is read-only.
    ZUtils::Result detachConnections(Connector* connector);
};

} // namespace ZShowPlan
