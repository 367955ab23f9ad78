// The editors' icons drawn as 16 by 16 character pictures: one character a pixel, each
// character a colour of the picture's table ("  c None" for the clear one).
#pragma once

#include <string>

namespace ZStudio {

// The picture as an XPM text, each pixel drawn `scale` times in both directions;
// `colours` holds one line per colour ("# c #303838\n").
std::string pictureXpm(const char* const (&rows)[16], const char* colours, int colourCount, int scale);

} // namespace ZStudio
