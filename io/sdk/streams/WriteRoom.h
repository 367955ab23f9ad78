// A write stream of this library that can make room ahead for bytes it is about to be
// given in pieces, so that its buffer grows once for a long write rather than at every
// doubling. A hint only: the writes that follow work the same without it.
#pragma once

#include <stdint.h>

namespace ZIO {

class WriteRoom {
public:
    // Room for `bytes` more behind what was written (kept when it is there already).
    virtual void reserveRoom(uint32_t bytes) = 0;

protected:
    ~WriteRoom() = default;
};

} // namespace ZIO
