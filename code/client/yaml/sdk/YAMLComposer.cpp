/*
 * Turns parser events into a node tree, bottom up. add dispatches each event: a start event pushes
 * an Open, an end event has close build the collection from its gathered children, and scalars,
 * aliases and closed collections all pass through complete, which files them under their parent or
 * as the root. grow and the depth checks stop a document before it exceeds its limits.
 */
#include "YAMLComposer.h"

#include <algorithm>

#include "YAMLCategory.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// A missing anchor arrives as null; the empty text keeps std::string construction and map lookup
// valid.
const char* text(const yaml_char_t* bytes)
{
    return bytes ? reinterpret_cast<const char*>(bytes) : "";
}

} // namespace

YAMLComposer::Step YAMLComposer::add(const yaml_event_t& event, uint64_t textBytes)
{
    // Stored before the dispatch because grow derives its limit from it.
    mTextBytes = textBytes;
    switch (event.type) {
    case YAML_DOCUMENT_START_EVENT:
        mOpen.clear();
        mAnchors.clear();
        mRoot = nullptr;
        mTreeNodes = 0;
        return Step::More;
    case YAML_DOCUMENT_END_EVENT:
        mAnchors.clear();
        return mRoot ? Step::Document : Step::Refused;
    case YAML_STREAM_END_EVENT:
    case YAML_NO_EVENT:
        return Step::StreamEnd;
    case YAML_SCALAR_EVENT: {
        Made made{scalar(text(event.data.scalar.value))};
        if (!made.node || !grow(made.treeNodes))
            return Step::Refused;
        return complete(std::move(made), event.data.scalar.anchor);
    }
    case YAML_ALIAS_EVENT: {
        Made made = alias(text(event.data.alias.anchor));
        if (!made.node || !grow(made.treeNodes))
            return Step::Refused;
        // An alias event carries no anchor of its own, so there is nothing to register.
        return complete(std::move(made), nullptr);
    }
    case YAML_SEQUENCE_START_EVENT:
        return open(false, event.data.sequence_start.anchor);
    case YAML_MAPPING_START_EVENT:
        return open(true, event.data.mapping_start.anchor);
    case YAML_SEQUENCE_END_EVENT:
    case YAML_MAPPING_END_EVENT:
        return close();
    default:
        return Step::More;
    }
}

YAMLComposer::Step YAMLComposer::open(bool mapping, const yaml_char_t* anchor)
{
    if (mOpen.size() >= kMaxDepth) {
        Z_LOG_WARNING(kYAMLCategory, "YAML document nested deeper than %u levels refused", kMaxDepth);
        return Step::Refused;
    }
    // Counts the collection itself; its children count themselves as they arrive, so close must
    // not call grow again.
    if (!grow(1))
        return Step::Refused;
    mOpen.push_back(Open{mapping, text(anchor), {}});
    return Step::More;
}

YAMLComposer::Step YAMLComposer::close()
{
    if (mOpen.empty())
        return Step::Refused;
    Open done = std::move(mOpen.back());
    // Popped before complete runs, so that the top of the stack is then this collection's parent.
    mOpen.pop_back();
    ZUtils::Ptr<YAMLNode> node;
    if (done.mapping) {
        CYAMLMapping mapping;
        if (!mapping)
            return Step::Refused;
        // Children alternate key and value: four children give the pairs (0,1) and (2,3).
        for (size_t i = 0; i + 1 < done.children.size(); i += 2) {
            CYAMLPair pair;
            if (!pair)
                return Step::Refused;
            pair->setKey(done.children[i].get());
            pair->setValue(done.children[i + 1].get());
            mapping->addPair(pair.get());
        }
        node = std::move(mapping);
    } else {
        CYAMLSequence sequence;
        if (!sequence)
            return Step::Refused;
        for (const auto& child : done.children)
            sequence->addNode(child.get());
        node = std::move(sequence);
    }
    // For [a, [b, c]] the inner sequence gets depth 1 and 3 tree nodes, the outer one depth 2 and
    // 1 + 3 + 1 = 5.
    Made made{std::move(node), done.childDepth + 1, done.childTreeNodes + 1};
    return complete(std::move(made), reinterpret_cast<const yaml_char_t*>(done.anchor.c_str()));
}

ZUtils::Ptr<YAMLNode> YAMLComposer::scalar(const char* value)
{
    CYAMLScalar node;
    if (node)
        node->setValue(value);
    return node;
}

YAMLComposer::Made YAMLComposer::alias(const char* anchor)
{
    auto found = mAnchors.find(anchor);
    // The copy shares the node but brings its full depth and tree size, so each use of an alias is
    // charged for the whole subtree.
    if (found != mAnchors.end())
        return found->second;
    Z_LOG_WARNING(kYAMLCategory, "Bad anchor %s encountered", anchor);
    return Made{scalar("")};
}

bool YAMLComposer::grow(uint64_t treeNodes)
{
    mTreeNodes += treeNodes;
    // Up to 4096 bytes of text the floor of 65536 nodes applies; 100000 bytes allow 1600000.
    const uint64_t allowed = std::max(kMinTreeNodes, kExpansion * mTextBytes);
    if (mTreeNodes <= allowed)
        return true;
    Z_LOG_WARNING(kYAMLCategory, "YAML document of more than %llu nodes (aliases expanded) refused",
                  static_cast<unsigned long long>(allowed));
    return false;
}

YAMLComposer::Step YAMLComposer::complete(Made made, const yaml_char_t* anchor)
{
    // The node's place adds the open collections above it.
    const uint64_t depth = uint64_t(made.depth) + mOpen.size();
    // A subtree of depth 3 aliased inside 998 open collections gives 1001 and is refused, though
    // open saw no more than 998 levels.
    if (depth > kMaxDepth) {
        Z_LOG_WARNING(kYAMLCategory, "YAML document nested deeper than %u levels refused", kMaxDepth);
        return Step::Refused;
    }
    // Must come before the moves below, which empty made.node. A repeated anchor replaces the
    // earlier entry, so later aliases get the newest node.
    if (anchor && *anchor)
        mAnchors[text(anchor)] = made;
    if (mOpen.empty()) {
        mRoot = std::move(made.node);
        return Step::More;
    }
    Open& parent = mOpen.back();
    parent.childDepth = std::max(parent.childDepth, made.depth);
    parent.childTreeNodes += made.treeNodes;
    parent.children.push_back(std::move(made.node));
    return Step::More;
}

} // namespace HV
