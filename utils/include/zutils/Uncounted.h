// Helpers that live inside their owner (a member, or an object on the stack) and are
// handed out only as a callback: no reference count and no interface to query, so no
// one can keep them past their owner.
//
//     class Waker : public ZUtils::Uncounted<ZIO::ReadListener, ZIO::WriteListener> {
//         void readDone(ZIO::ReadStream*) override;
//         void writeDone(ZIO::WriteStream*) override;
//     };
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZUtils {

// addRef and release answer 1 and change nothing; queryInterface answers no interface.
template <class... I>
class Uncounted : public I... {
public:
    Result queryInterface(const UUID&, void** out) override
    {
        *out = nullptr;
        return kNoInterface;
    }
    uint32_t addRef() override { return 1; }
    uint32_t release() override { return 1; }
};

} // namespace ZUtils
