// A mapping entry: one reference to its key node and one to its value node.
#pragma once

#include "YAMLRelease.h"
#include "yaml/YAML.h"
#include "zutils/Implement.h"

namespace HV {

// Holds the key and value in counted pointers and, on destruction, passes both to YAMLRelease, so
// that deeply nested pairs and collections are torn down by a loop and not by nested destructors.
class YAMLPairImpl : public ZUtils::Implement<YAMLPair> {
public:
    YAMLPairImpl() = default;
    ~YAMLPairImpl() override
    {
        // Empties the member, so its own destructor has nothing left to release; null is skipped.
        YAMLRelease::drop(mKey);
        YAMLRelease::drop(mValue);
    }
    YAMLPairImpl(const YAMLPairImpl&) = delete;
    YAMLPairImpl& operator=(const YAMLPairImpl&) = delete;

    ZUtils::Result getKey(YAMLNode** key) override { return ZUtils::handOut(mKey, key); }
    ZUtils::Result setKey(YAMLNode* key) override
    {
        mKey = key;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getValue(YAMLNode** value) override { return ZUtils::handOut(mValue, value); }
    ZUtils::Result setValue(YAMLNode* value) override
    {
        mValue = value;
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<YAMLNode> mKey;
    ZUtils::Ptr<YAMLNode> mValue;
};

} // namespace HV
