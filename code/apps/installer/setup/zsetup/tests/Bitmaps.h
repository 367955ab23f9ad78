// Skin pictures for the installer's tests: 24-bit BMP files written by hand, as the
// installer's own picture loader reads them.
#pragma once

#include <stdint.h>

#include <filesystem>
#include <functional>

namespace ZSetupTest {

// A width x height BMP at `path` whose pixel (x, y), y from the top, has the colour
// 0xRRGGBB that `colour` gives.
void writeBitmap(const std::filesystem::path& path, int width, int height,
                 const std::function<uint32_t(int x, int y)>& colour);

} // namespace ZSetupTest
