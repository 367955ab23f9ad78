// Builds the tree of one document from the parser's events. A node is made once it is
// complete, its children before it, and only then can an alias name its anchor: an
// alias to a node still open (or to an anchor never defined) is a bad anchor and gets
// an empty scalar in its place, so the tree never has a cycle. Open collections are
// kept on a stack of our own, never on the call stack. An alias shares its anchor's
// node, so a short text can stand for a tree far deeper and larger than itself: the
// composer counts each node's depth and its size as a tree (the nodes a walk of it
// meets, aliases expanded) and refuses a document deeper than kMaxDepth, or larger as
// a tree than kExpansion nodes per byte of its text (kMinTreeNodes at least).
#pragma once

#include <stdint.h>
#include <yaml.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "yaml/YAML.h"

namespace HV {

class YAMLComposer {
public:
    static constexpr uint32_t kMaxDepth = 1000;
    static constexpr uint64_t kExpansion = 16;
    static constexpr uint64_t kMinTreeNodes = 1u << 16;

    enum class Step {
        More,      // give the next event
        Document,  // the document is complete: takeRoot
        StreamEnd, // no further document
        Refused,   // too deep, or a node could not be made (logged)
    };

    // textBytes: how much of the text the parser has read so far.
    Step add(const yaml_event_t& event, uint64_t textBytes);
    // The root of the completed document, with the composer's reference.
    ZUtils::Ptr<YAMLNode> takeRoot() { return std::move(mRoot); }

private:
    // A completed node with its depth (a scalar's is 0) and its size as a tree.
    struct Made {
        ZUtils::Ptr<YAMLNode> node;
        uint32_t depth = 0;
        uint64_t treeNodes = 1;
    };
    struct Open {
        bool mapping;
        std::string anchor;
        std::vector<ZUtils::Ptr<YAMLNode>> children; // a mapping's: key, value, key ...
        uint32_t childDepth = 0;                     // the deepest child's depth
        uint64_t childTreeNodes = 0;                 // the children's sizes as trees
    };

    Step open(bool mapping, const yaml_char_t* anchor);
    Step close();
    ZUtils::Ptr<YAMLNode> scalar(const char* value);
    Made alias(const char* anchor);
    Step complete(Made made, const yaml_char_t* anchor);
    // Adds nodes to the document's size as a tree; false (logged) past the limit.
    bool grow(uint64_t treeNodes);

    std::vector<Open> mOpen;
    std::unordered_map<std::string, Made> mAnchors;
    ZUtils::Ptr<YAMLNode> mRoot;
    uint64_t mTextBytes = 0;
    uint64_t mTreeNodes = 0; // the document's size as a tree so far
};

} // namespace HV
