#include "YAMLComposer.h"

#include "YAMLCategory.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

const char* text(const yaml_char_t* bytes)
{
    return bytes ? reinterpret_cast<const char*>(bytes) : "";
}

} // namespace

YAMLComposer::Step YAMLComposer::add(const yaml_event_t& event)
{
    switch (event.type) {
    case YAML_DOCUMENT_START_EVENT:
        mOpen.clear();
        mAnchors.clear();
        mRoot = nullptr;
        return Step::More;
    case YAML_DOCUMENT_END_EVENT:
        mAnchors.clear();
        return mRoot ? Step::Document : Step::Refused;
    case YAML_STREAM_END_EVENT:
    case YAML_NO_EVENT:
        return Step::StreamEnd;
    case YAML_SCALAR_EVENT: {
        auto node = scalar(text(event.data.scalar.value));
        if (!node)
            return Step::Refused;
        complete(std::move(node), event.data.scalar.anchor);
        return Step::More;
    }
    case YAML_ALIAS_EVENT: {
        auto node = alias(text(event.data.alias.anchor));
        if (!node)
            return Step::Refused;
        complete(std::move(node), nullptr);
        return Step::More;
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
    mOpen.push_back(Open{mapping, text(anchor), {}});
    return Step::More;
}

YAMLComposer::Step YAMLComposer::close()
{
    if (mOpen.empty())
        return Step::Refused;
    Open done = std::move(mOpen.back());
    mOpen.pop_back();
    ZUtils::Ptr<YAMLNode> node;
    if (done.mapping) {
        CYAMLMapping mapping;
        if (!mapping)
            return Step::Refused;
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
    complete(std::move(node), reinterpret_cast<const yaml_char_t*>(done.anchor.c_str()));
    return Step::More;
}

ZUtils::Ptr<YAMLNode> YAMLComposer::scalar(const char* value)
{
    CYAMLScalar node;
    if (node)
        node->setValue(value);
    return node;
}

ZUtils::Ptr<YAMLNode> YAMLComposer::alias(const char* anchor)
{
    auto found = mAnchors.find(anchor);
    if (found != mAnchors.end())
        return found->second;
    Z_LOG_WARNING(kYAMLCategory, "Bad anchor %s encountered", anchor);
    return scalar("");
}

void YAMLComposer::complete(ZUtils::Ptr<YAMLNode> node, const yaml_char_t* anchor)
{
    if (anchor && *anchor)
        mAnchors[text(anchor)] = node;
    if (mOpen.empty())
        mRoot = std::move(node);
    else
        mOpen.back().children.push_back(std::move(node));
}

} // namespace HV
