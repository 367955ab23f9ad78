// MD5 message digest (RFC 1321), used for name-based identifiers.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZUtils {

class MD5 {
public:
    static constexpr size_t kDigestSize = 16;

    MD5();
    void update(const void* data, size_t size);
    // Pads the message and writes the digest; the object is then spent.
    void finish(uint8_t (&digest)[kDigestSize]);

private:
    void transform(const uint8_t* block);

    uint32_t mState[4];
    uint64_t mLength = 0; // bytes hashed so far
    uint8_t mBuffer[64];
};

} // namespace ZUtils
