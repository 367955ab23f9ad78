// The classes a codec may make while it reads. Both persistence codecs answer it:
//
//     ZUtils::Ptr<ZIO::CodecClassFilter> filter;
//     filter.query(codec.get());
//     filter->allowOnlyClasses(allowed, count);     // then beginRead and codeObject
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZIO {

// A codec that reads bytes from an untrusted peer makes only objects of the classes
// named here, at any depth: an object of another class is not created, and coding it
// fails with ZUtils::kClassNotAvailable (its fields are passed over).
class CodecClassFilter : public ZUtils::Unknown {
public:
    Z_INTERFACE(CodecClassFilter, ZUtils::Unknown, "{722323E6-0506-4D52-83B9-8E8E06228186}");

    // The `count` class ids from `classes` (copied); null lifts the limit.
    virtual ZUtils::Result allowOnlyClasses(const ZUtils::UUID* classes, uint32_t count) = 0;
};

} // namespace ZIO
