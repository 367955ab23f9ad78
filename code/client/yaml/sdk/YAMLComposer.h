// Builds the tree of one document from the parser's events. A node is made once it is
// complete, its children before it, and only then can an alias name its anchor: an
// alias to a node still open (or to an anchor never defined) is a bad anchor and gets
// an empty scalar in its place, so the tree never has a cycle. Open collections are
// kept on a stack of our own, never on the call stack, and a document nested deeper
// than kMaxDepth is refused.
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

    enum class Step {
        More,      // give the next event
        Document,  // the document is complete: takeRoot
        StreamEnd, // no further document
        Refused,   // too deep, or a node could not be made (logged)
    };

    Step add(const yaml_event_t& event);
    // The root of the completed document, with the composer's reference.
    ZUtils::Ptr<YAMLNode> takeRoot() { return std::move(mRoot); }

private:
    struct Open {
        bool mapping;
        std::string anchor;
        std::vector<ZUtils::Ptr<YAMLNode>> children; // a mapping's: key, value, key ...
    };

    Step open(bool mapping, const yaml_char_t* anchor);
    Step close();
    ZUtils::Ptr<YAMLNode> scalar(const char* value);
    ZUtils::Ptr<YAMLNode> alias(const char* anchor);
    void complete(ZUtils::Ptr<YAMLNode> node, const yaml_char_t* anchor);

    std::vector<Open> mOpen;
    std::unordered_map<std::string, ZUtils::Ptr<YAMLNode>> mAnchors;
    ZUtils::Ptr<YAMLNode> mRoot;
};

} // namespace HV
