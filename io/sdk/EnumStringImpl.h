// A list of texts handed out through the foundation's string enumerator: the owner
// adds the texts, then gives the enumerator away (folder listings are made this way).
#pragma once

#include "zutils/Enumerators.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZIO {

class EnumStringImpl : public ZUtils::Implement<ZUtils::EnumString> {
public:
    // A new, empty enumerator from the process allocator (count 1), or null.
    static EnumStringImpl* create();

    // Appends a copy of a UTF-8 text.
    void addText(const char* text);

    ZUtils::Result next(uint32_t n, const char** texts, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override { return ZUtils::setMember(mNext, 0); }
    ZUtils::Result clone(ZUtils::EnumString** out) override;

private:
    ZUtils::Vector<ZUtils::String> mTexts;
    uint32_t mNext = 0;
};

} // namespace ZIO
