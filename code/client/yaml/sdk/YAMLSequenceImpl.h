// A sequence: its items in the order added, one reference each.
#pragma once

#include <vector>

#include "YAMLNodeBase.h"
#include "YAMLRelease.h"

namespace HV {

class YAMLSequenceImpl : public YAMLNodeBase<YAMLSequence> {
public:
    YAMLSequenceImpl() = default;
    ~YAMLSequenceImpl() override { YAMLRelease::dropAll(mItems); }
    YAMLSequenceImpl(const YAMLSequenceImpl&) = delete;
    YAMLSequenceImpl& operator=(const YAMLSequenceImpl&) = delete;

    void addNode(YAMLNode* node) override { mItems.emplace_back(node); }
    ZUtils::Result createIterator(YAMLNodeIterator** iterator) override;

    // What the node iterator walks.
    const std::vector<ZUtils::Ptr<YAMLNode>>& items() const { return mItems; }

private:
    std::vector<ZUtils::Ptr<YAMLNode>> mItems;
};

} // namespace HV
