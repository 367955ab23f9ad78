// A mapping: its pairs in the order added, duplicate keys included, one reference each.
#pragma once

#include <vector>

#include "YAMLNodeBase.h"
#include "YAMLRelease.h"

namespace HV {

class YAMLMappingImpl : public YAMLNodeBase<YAMLMapping> {
public:
    YAMLMappingImpl() = default;
    ~YAMLMappingImpl() override { YAMLRelease::dropAll(mPairs); }
    YAMLMappingImpl(const YAMLMappingImpl&) = delete;
    YAMLMappingImpl& operator=(const YAMLMappingImpl&) = delete;

    void addPair(YAMLPair* pair) override { mPairs.emplace_back(pair); }
    ZUtils::Result createIterator(YAMLPairIterator** iterator) override;

    // What the pair iterator walks.
    const std::vector<ZUtils::Ptr<YAMLPair>>& items() const { return mPairs; }

private:
    std::vector<ZUtils::Ptr<YAMLPair>> mPairs;
};

} // namespace HV
