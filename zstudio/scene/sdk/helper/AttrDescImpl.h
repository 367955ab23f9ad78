// An attribute description: plain data an editor fills and reads.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudio {

// Starts with id 0, an empty name, no value description and type code 0. The setters check nothing
// against each other, so the type code and the value description agree only if the caller makes
// them.
class AttrDescImpl final : public ZUtils::Implement<AttrDesc> {
public:
    uint32_t getId() override { return mId; }
    ZUtils::Result setId(uint32_t id) override { return ZUtils::setMember(mId, id); }
    // The pointer belongs to mName and holds only until the next setName or the object's end.
    const char* getName() override { return mName.c_str(); }
    ZUtils::Result setName(const char* name) override;
    ZUtils::Result getValueDesc(ValueDesc** out) override { return ZUtils::handOut(mValueDesc, out); }
    ZUtils::Result setValueDesc(ValueDesc* description) override;
    int32_t getValueType() override { return mValueType; }
    ZUtils::Result setValueType(int32_t code) override { return ZUtils::setMember(mValueType, code); }

private:
    uint32_t mId = 0;
    std::string mName;
    ZUtils::Ptr<ValueDesc> mValueDesc;
    int32_t mValueType = 0;
};

} // namespace ZStudio
