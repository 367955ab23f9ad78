/*
 * Finds a character's bidirectional class and its mirror partner by binary search, so both tables
 * must stay sorted by code.
 */
#include "BidiTables.h"

#include <algorithm>

namespace ZScene {

BidiClass bidiClassOf(uint32_t code)
{
    if (code > 0xFFFF)
        return BidiClass::L;
    const BidiClassRange* end = kBidiClassRanges + kBidiClassRangeCount;
    // The range before the first one starting after the code holds it; the table must start at 0,
    // or this steps before it.
    const BidiClassRange* after = std::upper_bound(
        kBidiClassRanges, end, code, [](uint32_t wanted, const BidiClassRange& range) { return wanted < range.start; });
    return (after - 1)->bidiClass;
}

uint32_t bidiMirrorOf(uint32_t code)
{
    const BidiMirrorPair* end = kBidiMirrorPairs + kBidiMirrorPairCount;
    const BidiMirrorPair* at = std::lower_bound(
        kBidiMirrorPairs, end, code, [](const BidiMirrorPair& pair, uint32_t wanted) { return pair.code < wanted; });
    return at != end && at->code == code ? at->mirror : code;
}

} // namespace ZScene
