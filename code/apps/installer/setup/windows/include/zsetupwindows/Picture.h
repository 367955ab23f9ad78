// Pictures as the installer's windows show them, and the system's picture loader on
// Linux: Windows bitmap files (".bmp", 24 or 32 bits a pixel, uncompressed), read here,
// and PNG and JPEG files, decoded by the image tools.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZSetupWindows {

class Picture {
public:
    Picture(int width, int height, std::vector<uint32_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0x00RRGGBB, rows from the top.
    uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

// The picture in the file, or none when it is no bitmap this loader reads or larger
// than a skin may be (over 4 million pixels, or a side over 8192).
std::shared_ptr<const Picture> loadPicture(const std::string& path);

} // namespace ZSetupWindows
