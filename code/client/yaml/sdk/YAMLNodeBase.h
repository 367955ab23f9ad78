// What every node kind shares: the three free texts and the tag.
#pragma once

#include "yaml/YAML.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace HV {

template <class I>
class YAMLNodeBase : public ZUtils::Implement<I> {
public:
    const char* getText1() override { return mText1.utf8(); }
    void setText1(const char* text) override { mText1 = text; }
    const char* getText2() override { return mText2.utf8(); }
    void setText2(const char* text) override { mText2 = text; }
    const char* getText3() override { return mText3.utf8(); }
    void setText3(const char* text) override { mText3 = text; }
    const char* getTag() override { return mTag.utf8(); }
    void setTag(const char* text) override { mTag = text; }

private:
    ZUtils::String mText1;
    ZUtils::String mText2;
    ZUtils::String mText3;
    // The writer emits this when it is not empty, and otherwise marks the node's tag as implicit.
    ZUtils::String mTag;
};

} // namespace HV
