// An alias node: the name of the anchor it refers to.
#pragma once

#include "YAMLNodeBase.h"

namespace HV {

class YAMLAliasImpl : public YAMLNodeBase<YAMLAlias> {
public:
    const char* getName() override { return mName.utf8(); }
    void setName(const char* text) override { mName = text; }

private:
    ZUtils::String mName;
};

} // namespace HV
