/*
 * Builds the 54 header bytes and the pixel rows in one string and writes it out at the end.
 */
#include "Bitmaps.h"

#include <fstream>
#include <string>

namespace ZSetupTest {

void writeBitmap(const std::filesystem::path& path, int width, int height,
                 const std::function<uint32_t(int x, int y)>& colour)
{
    std::string bytes(54, '\0');
    // A BMP row fills whole groups of four bytes: 5 pixels take 15 bytes, so the stride is 16.
    int stride = (width * 3 + 3) & ~3;
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The 54 bytes are a 14-byte file header and a 40-byte picture header; header bytes not set
    // here stay zero, which means no compression.
    put32(2, 54 + stride * height);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    // Rows are stored from the bottom up.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            uint32_t c = colour(x, y);
            // Pixels are stored blue, green, red.
            row[3 * x] = static_cast<char>(c & 0xFF);
            row[3 * x + 1] = static_cast<char>(c >> 8 & 0xFF);
            row[3 * x + 2] = static_cast<char>(c >> 16 & 0xFF);
        }
        bytes += row;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace ZSetupTest
