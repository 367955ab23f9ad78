// The "Connect" (or "Disconnect") submenu of a scene object's context menu: what the
// object E's inputs can be bound to among the selected objects' attributes, and what
// of E's attributes the selected objects' inputs can take. Built for one menu, from the
// host's selection; every item runs a ChangeInputCmdImpl (one undo step).
//
//     ConnectMenuBuilder builder(entry);
//     for each selected entry: builder.take(selected);
//     builder.fill(menu);
#pragma once

#include <map>
#include <string>

#include "InputConnections.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zutils/Collectors.h"

namespace ZStudio::StdObjNodeHelpers {

class ConnectMenuBuilder {
public:
    explicit ConnectMenuBuilder(Entry* entry);

    // Offers between E and the selected entry (nothing for one without a node).
    void take(Entry* selected);
    // Adds a separator and the submenu when there is anything to show and the menu
    // holds submenus.
    void fill(ContextMenu* menu);

private:
    // Offers by source entry, then by item text (ordered), the first kept.
    using Offers = std::map<std::string, InputConnection>;
    struct Source {
        ZUtils::Ptr<Entry> entry;
        Offers offers;
    };
    struct InputRecord {
        InputConnection input;
        ZUtils::Ptr<ZShell::Attribute> bound;
        ZUtils::Ptr<ZShell::AttributeProvider> currentProvider;
        std::map<Entry*, Source> offers;
    };
    struct Target {
        ZUtils::Ptr<Entry> entry;
        // By the target input's text, then the item text.
        std::map<std::string, Offers> inputs;
    };

    bool offersAny() const;
    void fillOwn(ContextMenu* submenu, bool disconnect);
    void fillOthers(ContextMenu* submenu);

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZScene::Node> mNode;
    ZUtils::Ptr<ZShell::AttributeProvider> mProvider;
    std::map<std::string, InputRecord> mOwn;
    std::map<Entry*, Target> mOthers;
};

} // namespace ZStudio::StdObjNodeHelpers
