// How an editor shows and edits one attribute of an engine object: its display name,
// the value description its control is built from and its value type (the animation
// value-type codes; 0 when unknown). Made by class id (kAttrDescClass), one per use.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class ValueDesc;

class AttrDesc : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttrDesc, ZUtils::Unknown, "{C509CDFB-DC19-11D9-8001-000EA6B57523}");
    // The attribute's symbol id.
    virtual uint32_t getId() = 0;
    virtual ZUtils::Result setId(uint32_t id) = 0;
    // UTF-8, empty when none.
    virtual const char* getName() = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    // With a reference; null when none.
    virtual ZUtils::Result getValueDesc(ValueDesc** out) = 0;
    // Held (null allowed).
    virtual ZUtils::Result setValueDesc(ValueDesc* description) = 0;
    virtual int32_t getValueType() = 0;
    virtual ZUtils::Result setValueType(int32_t code) = 0;
};
inline constexpr ZUtils::UUID kAttrDescClass = ZUtils::UUID::literal("{C509CDFC-DC19-11D9-8001-000EA6B57523}");

} // namespace ZStudio
