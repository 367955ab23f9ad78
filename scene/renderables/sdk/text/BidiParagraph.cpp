/*
 * Works out, by the Unicode bidirectional algorithm, the order in which a paragraph's characters
 * appear on screen. The constructor picks the paragraph level, strips the embedding codes while
 * giving each kept character a level, resolves the types run by run and raises the levels from
 * them. visualLine then reorders a copy of one range. Text, original classes and levels are
 * parallel arrays indexed by kept characters, not by positions in the input.
 */
#include "zscenerenderables/BidiParagraph.h"

#include <algorithm>

#include "BidiTables.h"

namespace ZScene {

namespace {

using C = BidiClass;

// The deepest embedding level that explicit codes may open.
constexpr uint8_t kMaxLevel = 61;

C directionOf(uint8_t level)
{
    return (level & 1) ? C::R : C::L;
}

bool isNeutral(C c)
{
    return c == C::B || c == C::S || c == C::WS || c == C::ON;
}

// How a resolved type counts next to neutrals: numbers count as right-to-left.
C strongForNeutrals(C c)
{
    if (c == C::L)
        return C::L;
    return c == C::R || c == C::EN || c == C::AN ? C::R : C::ON;
}

// Rules W1 to W7 and N1, N2 over one level run [begin, end).
void resolveRun(std::vector<C>& types, size_t begin, size_t end, C sor, C eor, uint8_t level)
{
    C previous = sor;
    for (size_t i = begin; i < end; ++i) { // W1
        // A row of marks copies its base one after another, since previous already holds the
        // changed type; a mark at the start of the run takes sor.
        if (types[i] == C::NSM)
            types[i] = previous;
        previous = types[i];
    }
    C strong = sor;
    for (size_t i = begin; i < end; ++i) { // W2
        if (types[i] == C::L || types[i] == C::R || types[i] == C::AL)
            strong = types[i];
        else if (types[i] == C::EN && strong == C::AL)
            types[i] = C::AN;
    }
    // Must follow W2, which needs to tell AL from R to turn numbers into AN.
    for (size_t i = begin; i < end; ++i) // W3
        if (types[i] == C::AL)
            types[i] = C::R;
    // Only a single separator between two numbers of one kind joins them: in 1,5 the comma becomes
    // EN, in 1,,5 neither does. Separators at the run's ends are left alone.
    for (size_t i = begin + 1; i + 1 < end; ++i) { // W4
        C before = types[i - 1], after = types[i + 1];
        if ((types[i] == C::ES || types[i] == C::CS) && before == C::EN && after == C::EN)
            types[i] = C::EN;
        else if (types[i] == C::CS && before == C::AN && after == C::AN)
            types[i] = C::AN;
    }
    for (size_t i = begin; i < end;) { // W5
        if (types[i] != C::ET) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < end && types[j] == C::ET)
            ++j;
        if ((i > begin && types[i - 1] == C::EN) || (j < end && types[j] == C::EN))
            std::fill(types.begin() + long(i), types.begin() + long(j), C::EN);
        i = j;
    }
    for (size_t i = begin; i < end; ++i) // W6
        if (types[i] == C::ES || types[i] == C::ET || types[i] == C::CS)
            types[i] = C::ON;
    strong = sor;
    for (size_t i = begin; i < end; ++i) { // W7
        if (types[i] == C::L || types[i] == C::R)
            strong = types[i];
        else if (types[i] == C::EN && strong == C::L)
            types[i] = C::L;
    }
    for (size_t i = begin; i < end;) { // N1, N2
        if (!isNeutral(types[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < end && isNeutral(types[j]))
            ++j;
        // The run's edge direction stands in for a missing neighbour. At level 0, a space between
        // R and EN becomes R, since both count as R; between L and R the sides differ, so it takes
        // the level's own direction, L.
        C before = i == begin ? sor : strongForNeutrals(types[i - 1]);
        C after = j == end ? eor : strongForNeutrals(types[j]);
        std::fill(types.begin() + long(i), types.begin() + long(j), before == after ? before : directionOf(level));
        i = j;
    }
}

} // namespace

bool BidiParagraph::needsReordering(const std::vector<uint32_t>& text)
{
    return std::any_of(text.begin(), text.end(), [](uint32_t code) {
        C c = bidiClassOf(code);
        return c == C::R || c == C::AL || c == C::RLE || c == C::RLO;
    });
}

BidiParagraph::BidiParagraph(const std::vector<uint32_t>& text)
{
    for (uint32_t code : text) { // P2, P3
        C c = bidiClassOf(code);
        if (c == C::L || c == C::R || c == C::AL) {
            mParagraphLevel = c == C::L ? 0 : 1;
            break;
        }
    }

    // X1 to X9: explicit levels; the formatting codes and boundary neutrals go.
    struct Embedding {
        uint8_t level;
        C override; // ON: none
    };
    std::vector<Embedding> stack;
    Embedding current{mParagraphLevel, C::ON};
    std::vector<C> types;
    for (uint32_t code : text) {
        C c = bidiClassOf(code);
        switch (c) {
        case C::RLE:
        case C::RLO:
        case C::LRE:
        case C::LRO: {
            bool rightToLeft = c == C::RLE || c == C::RLO;
            bool odd = current.level & 1;
            // Next level of the wanted parity: from 0, right-to-left opens 1 and left-to-right 2;
            // from 1 they open 3 and 2.
            uint8_t level = uint8_t(current.level + (rightToLeft == odd ? 2 : 1));
            if (level <= kMaxLevel) {
                stack.push_back(current);
                current = {level, c == C::LRO ? C::L : c == C::RLO ? C::R : C::ON};
            }
            continue;
        }
        case C::PDF:
            if (!stack.empty()) {
                current = stack.back();
                stack.pop_back();
            }
            continue;
        case C::BN:
            continue;
        default:
            mText.push_back(code);
            // Kept beside the overridden type because visualLine needs the real class to spot
            // separators and whitespace.
            mOriginalClasses.push_back(uint8_t(c));
            mLevels.push_back(current.level);
            types.push_back(current.override == C::ON ? c : current.override);
        }
    }

    // X10: level runs, each resolved on its own.
    size_t count = mText.size();
    for (size_t begin = 0; begin < count;) {
        size_t end = begin;
        while (end < count && mLevels[end] == mLevels[begin])
            ++end;
        uint8_t level = mLevels[begin];
        uint8_t before = begin == 0 ? mParagraphLevel : mLevels[begin - 1];
        uint8_t after = end == count ? mParagraphLevel : mLevels[end];
        // The higher level at each boundary sets the direction there: a level 0 run followed by a
        // level 1 run gets R as eor.
        resolveRun(types, begin, end, directionOf(std::max(level, before)), directionOf(std::max(level, after)), level);
        begin = end;
    }

    // Done after the run loop, which compares neighbouring levels as the explicit codes set them.
    // At level 0, R goes to 1 and numbers to 2; at level 1, L and numbers go to 2.
    for (size_t i = 0; i < count; ++i) { // I1, I2
        C t = types[i];
        if ((mLevels[i] & 1) == 0)
            mLevels[i] = uint8_t(mLevels[i] + (t == C::R ? 1 : t == C::EN || t == C::AN ? 2 : 0));
        else if (t == C::L || t == C::EN || t == C::AN)
            mLevels[i] = uint8_t(mLevels[i] + 1);
    }
}

std::vector<uint32_t> BidiParagraph::visualLine(size_t begin, size_t end) const
{
    std::vector<uint32_t> chars(mText.begin() + long(begin), mText.begin() + long(end));
    std::vector<uint8_t> levels(mLevels.begin() + long(begin), mLevels.begin() + long(end));
    size_t n = chars.size();

    // L1: separators, and whitespace before them or at the line's end, take the
    // paragraph level.
    bool trailing = true;
    // Scanning backwards lets trailing mean that just whitespace lies between here and the next
    // separator or the line's end.
    for (size_t i = n; i-- > 0;) {
        C original = C(mOriginalClasses[begin + i]);
        if (original == C::S || original == C::B) {
            levels[i] = mParagraphLevel;
            trailing = true;
        } else if (original == C::WS) {
            if (trailing)
                levels[i] = mParagraphLevel;
        } else {
            trailing = false;
        }
    }

    // L2: reverse from the highest level down to the lowest odd one.
    uint8_t highest = 0, lowestOdd = UINT8_MAX;
    for (uint8_t level : levels) {
        highest = std::max(highest, level);
        if (level & 1)
            lowestOdd = std::min(lowestOdd, level);
    }
    // With characters A B 1 2 at levels 1 1 2 2, the pass for 2 gives A B 2 1 and the pass for 1
    // gives 1 2 B A, so the digits keep their reading order. Without an odd level nothing is
    // reversed.
    for (int level = highest; lowestOdd != UINT8_MAX && level >= lowestOdd; --level) {
        for (size_t i = 0; i < n;) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && levels[j] >= level)
                ++j;
            std::reverse(chars.begin() + long(i), chars.begin() + long(j));
            // Levels move with their characters, so later passes and the mirroring below still see
            // matching pairs.
            std::reverse(levels.begin() + long(i), levels.begin() + long(j));
            i = j;
        }
    }

    // L4: characters at odd levels show their mirror image.
    for (size_t i = 0; i < n; ++i)
        if (levels[i] & 1)
            chars[i] = bidiMirrorOf(chars[i]);
    return chars;
}

} // namespace ZScene
