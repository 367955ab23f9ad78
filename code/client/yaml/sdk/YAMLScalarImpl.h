// A scalar: its value text, kept as written (after YAML's unquoting and folding).
#pragma once

#include "YAMLNodeBase.h"

namespace HV {

class YAMLScalarImpl : public YAMLNodeBase<YAMLScalar> {
public:
    const char* getValue() override { return mValue.utf8(); }
    void setValue(const char* text) override { mValue = text; }

private:
    ZUtils::String mValue;
};

} // namespace HV
