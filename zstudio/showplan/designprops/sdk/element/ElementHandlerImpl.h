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
    bool canReparent(Element* element, ElementGroup* group) override;
    ZUtils::Result reparent(ZStudio::Entry* entry, ZStudio::Entry* group) override;
    ZUtils::Result ungroup(ZStudio::Entry* entry) override;
    ZUtils::Result deleteElement(ZStudio::Entry* entry) override;
    ZUtils::Result removeConnector(Connector* connector) override;
    ZUtils::Result renameConnector(Connector* connector, const char* name) override;

private:
    // Detaches every connection of the connector, each as an action of the open step;
    // 0x80000000 before any change when a connection's element has no entry or a
    // read-only one.
    ZUtils::Result detachConnections(Connector* connector);
};

} // namespace ZShowPlan
