// The base of the visualisers whose gizmo depends on whether their entry is selected
// (a light's range, a ray tester's arrows, a camera's frustum). It follows the host's
// selection service: when a selection change selects or deselects the entry, the parts
// are built again. The derived visualiser reads the selection when it is given its
// entry or its view (readSelected), and asks selected() in its updatePart.
#pragma once

#include "zsdescriptions/HostServices.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/VisualizerBase.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class SelectionVisualizerBase : public VisualizerBase {
public:
    SelectionVisualizerBase();

    // The base's handling; then a selection change that selects or deselects the entry
    // refreshes the parts (refresh's result).
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

protected:
    // Whether the entry was selected when the selection was last read.
    bool selected() const { return mSelected; }
    void readSelected() { mSelected = entrySelected(); }

private:
    bool entrySelected() const;

    ZUtils::Ptr<SelectionService> mSelection;
    ReceiverBase mSubscriptions{this};
    bool mSelected = false;
};

} // namespace ZStudio
