#include "SelectionVisualizerBase.h"

#include "zmessage/Message.h"
#include "zsframework/EditorHost.h"

namespace ZStudio {

SelectionVisualizerBase::SelectionVisualizerBase()
{
    mSelection = createHostService<SelectionService>(kSelectionServiceClass);
    if (mSelection)
        mSubscriptions.subscribe(mSelection.get());
}

ZUtils::Result SelectionVisualizerBase::receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                                                ZMessage::Message* message)
{
    const ZUtils::Result base = VisualizerBase::receive(service, sender, message);
    if (!message || message->getType() != kSelectionChangedMessage)
        return base;
    const bool selected = entrySelected();
    if (selected == mSelected)
        return base;
    mSelected = selected;
    return refresh();
}

bool SelectionVisualizerBase::entrySelected() const
{
    return mSelection && entry() && mSelection->contains(entry());
}

} // namespace ZStudio
