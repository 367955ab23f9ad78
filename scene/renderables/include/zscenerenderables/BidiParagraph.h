// Reordering one paragraph of mixed left-to-right and right-to-left text for display,
// by the Unicode Bidirectional Algorithm with explicit embeddings and overrides (no
// isolates): the paragraph level from the first strong character, explicit levels (at
// most 61 deep; the formatting codes and boundary neutrals are removed), weak and
// neutral types resolved within each level run, implicit levels; then, per line, the
// trailing whitespace and separators back at the paragraph level, runs reversed from
// the highest level down to the lowest odd one, and characters at odd levels replaced
// by their mirroring partners.
//
//     ZScene::BidiParagraph paragraph(codePoints);
//     // break paragraph.text() into lines, then for each line [begin, end):
//     std::vector<uint32_t> shown = paragraph.visualLine(begin, end);
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace ZScene {

class BidiParagraph {
public:
    // True when the text holds a right-to-left letter or a right-to-left embedding or
    // override: only such paragraphs need reordering.
    static bool needsReordering(const std::vector<uint32_t>& text);

    explicit BidiParagraph(const std::vector<uint32_t>& text);

    // The paragraph without its explicit formatting codes and boundary neutrals, in
    // logical order: the text that lines are broken from.
    const std::vector<uint32_t>& text() const { return mText; }
    // The resolved level of each character of text().
    const std::vector<uint8_t>& levels() const { return mLevels; }
    uint8_t paragraphLevel() const { return mParagraphLevel; }

    // The characters of text()[begin, end) in display order, left to right.
    std::vector<uint32_t> visualLine(size_t begin, size_t end) const;

private:
    std::vector<uint32_t> mText;
    std::vector<uint8_t> mOriginalClasses; // BidiClass of each kept character, as read
    std::vector<uint8_t> mLevels;
    uint8_t mParagraphLevel = 0;
};

} // namespace ZScene
