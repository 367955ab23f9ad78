// The commands the handlers put on the host's tool bar: the host hands every handler
// answering UIBuilder an item list (UIItemListImpl) with the tool-bar kind, and shows
// the commands they added, in order, as tool-bar buttons (icon, text, tip with the
// key) that run their command with the selection as its context.
//
//     tools->addSeparator();
//     addHandlerTools(tools);
#pragma once

#include <vector>

#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostUIBuilder.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

class QAction;
class QToolBar;

namespace ZStudioHost {

class UIItemListImpl final : public ZUtils::Implement<ZStudio::UIItemList> {
public:
    // The lists inside are made as they are asked for, up to kMostLists.
    static constexpr uint32_t kMostLists = 8;

    ZUtils::Result getSubList(uint32_t index, ZStudio::UIItemList** out) override;
    // Holds the command; kNoInterface for an object that is no command.
    ZUtils::Result addItem(ZUtils::Unknown* command, int32_t first, int32_t second) override;

    const std::vector<ZUtils::Ptr<ZStudio::Command>>& commands() const { return mCommands; }
    // The list inside at the index; null when none was asked for.
    UIItemListImpl* list(uint32_t index) const;

private:
    std::vector<ZUtils::Ptr<ZStudio::Command>> mCommands;
    std::vector<ZUtils::Ptr<UIItemListImpl>> mLists;
};

// The commands every handler gives for the tool bar (its first list), in order.
std::vector<ZUtils::Ptr<ZStudio::Command>> handlerToolBarCommands();

// Adds a button for each of those commands to the bar; the actions added.
std::vector<QAction*> addHandlerTools(QToolBar* bar);

} // namespace ZStudioHost
