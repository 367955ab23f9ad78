// The input holder (class "ZScene::CInputHolder"): an invisible node that keeps an input
// map active while its container is, polls it once per frame and watches some of its
// attributes as buttons (pressed while above zero). When a watched button is released,
// it posts a message through the engine message service whose source interface is
// InputHolder and whose type code is the button's symbol id (no fields):
//
//     holder->setInputMap(mapping);
//     holder->addButton(ZInput::KeySPACE);    // an attribute the mapping offers
//     zone->addNode(holder);
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZInput {
class InputMapping;
}

namespace ZScene {

class InputHolder : public Node {
public:
    Z_INTERFACE(InputHolder, Node, "{492C3480-C0C4-11DB-AF6A-00A0C9302C7B}");

    // Replaces the map (null allowed) and drops every button. 0.
    virtual ZUtils::Result setInputMap(ZInput::InputMapping* map) = 0;
    // The map with a reference, or null. 0.
    virtual ZUtils::Result getInputMap(ZInput::InputMapping** out) = 0;
    // Watches the map's attribute (id, slot 0); a symbol may be watched more than once.
    // kFailure without a map; the map's failure, or kNoSuchButton when it gives none.
    virtual ZUtils::Result addButton(uint32_t symbol) = 0;
    // Stops watching the first entry of the symbol; kNoSuchButton when none is watched.
    virtual ZUtils::Result removeButton(uint32_t symbol) = 0;
    // A new collector with the watched symbols in order. 0.
    virtual ZUtils::Result getButtons(ZUtils::SymbolIDCollector** out) = 0;
};

inline constexpr ZUtils::Result kNoSuchButton = ZUtils::resultCode(0x80040201);

class CInputHolder : public ZUtils::Ptr<InputHolder> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6180AE80-C0C4-11DB-AF6A-00A0C9302C7B}");
    CInputHolder() : Ptr(kCLSID) {}
};

} // namespace ZScene
