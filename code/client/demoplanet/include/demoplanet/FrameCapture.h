// The window's pixels as GL holds them while a frame is drawn (the current GL
// context's back buffer), top row first, written as a PNG through the image tools.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

namespace DemoPlanet {

using Rgba = std::array<uint8_t, 4>;

// Width x height pixels read back, top row first; empty without a GL context.
std::vector<Rgba> captureFrame(uint32_t width, uint32_t height);
// The GL error flags raised since the last call (GL_NO_ERROR: none).
uint32_t takeGLError();
// Writes the pixels as a PNG file; false when it could not be written.
bool writePng(const std::string& path, const std::vector<Rgba>& pixels, uint32_t width, uint32_t height);

} // namespace DemoPlanet
