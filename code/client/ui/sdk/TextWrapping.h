// Breaking a text into lines no wider than a width, at blanks where it can, before
// the overflowing character of a word longer than the line otherwise.
#pragma once

#include <string>

#include "zscenerenderables/Font.h"

namespace HV {

// The lines of `text` (code points; paragraphs end at "\n") measured with the font,
// each at most `maxWidth` font units wide unless it holds a single character; every
// line is followed by "\n", and the blanks at which lines were broken are dropped.
std::u32string wrapText(ZScene::Font* font, const std::u32string& text, float maxWidth);

// Conversions between UTF-8 and code points.
std::u32string codePoints(const char* utf8);
std::string utf8Of(const std::u32string& text);

} // namespace HV
