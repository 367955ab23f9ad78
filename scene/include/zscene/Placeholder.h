// The placeholder (class "ZScene::CPlaceholder"): stands in its container for an
// original node kept elsewhere. On its first activation it copies the original, with
// everything the original references, into a private in-memory database, gives the copy
// its own parent link and adds the copy to the container as a transient node; update,
// bounding box and rays go to that copy (the instance):
//
//     placeholder->setInput(ZScene::kAttrWorldMatrix, 0, mount, ZScene::kAttrWorldMatrix, 0);
//     placeholder->setOriginal(tree);     // each placeholder of `tree` gets its own copy
//     zone->addNode(placeholder);
#pragma once

#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

class Placeholder : public Node {
public:
    Z_INTERFACE(Placeholder, Node, "{74181620-5218-11DC-AB63-0010C64F1AAE}");

    // The original, loaded at once when needed; success with *out untouched without one.
    virtual ZUtils::Result getOriginal(Node** out) = 0;
    // Refers to `original` and makes the instance anew.
    virtual ZUtils::Result setOriginal(Node* original) = 0;
    // The private copy; success with *out untouched while there is none.
    virtual ZUtils::Result getInstance(Node** out) = 0;
};

class CPlaceholder : public ZUtils::Ptr<Placeholder> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0FAC1610-5194-11DC-AB63-0010C64F1AAE}");
    CPlaceholder() : Ptr(kCLSID) {}
};

// The dummy node (class "ZScene::CDummy"): no content, only a place. It follows its
// parent link, offers that world matrix as its own kAttrWorldMatrix for other nodes to
// hang on, and reports its position as a point-sized box.
class CDummy : public ZUtils::Ptr<Node> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{26BA71A7-C1A0-11DB-B52E-001111249366}");
    CDummy() : Ptr(kCLSID) {}
};

} // namespace ZScene
