// Frames checked against reference pictures (PNG files kept with the command that
// makes them again): a pixel differs when one of its colour channels is more than
// kChannelTolerance away from the reference's, and a frame matches when at most
// kDifferingShare of its pixels differ. A frame that does not match is written into the
// folder given beside its difference picture (the differing pixels red over the
// reference at a third of its brightness), as "reference_<name>.png" and
// "reference_<name>_difference.png".
//
//     ZTest::Picture drawn{1280, 720, pixels};
//     ZTest::expectMatchesReference(drawn, "reference/orbit.png", "orbit", testFolder);
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

namespace ZTest {

using Rgba = std::array<uint8_t, 4>;

// An RGBA picture, top row first.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgba> pixels;
};

// The margins take in the rounding of another rasteriser or compiler.
inline constexpr int kChannelTolerance = 24;
inline constexpr double kDifferingShare = 0.005;

// The PNG file's pixels; an empty picture when it cannot be read.
Picture readPng(const std::string& path);
// False when the file cannot be written.
bool writePng(const std::string& path, const Picture& picture);

// The columns of the picture that are white from top to bottom (left undrawn).
std::vector<uint32_t> whiteColumns(const Picture& picture);

// Whether the picture matches the reference at `referencePath` (same size, within the
// tolerance): for a test that waits until what it draws has come to look as it should.
bool matchesReference(const Picture& drawn, const std::string& referencePath);

// Expects the picture to match the reference at `referencePath` (same size, within the
// tolerance); on a mismatch writes it and its difference picture into `failureFolder`.
void expectMatchesReference(const Picture& drawn, const std::string& referencePath, const std::string& name,
                            const std::string& failureFolder);

} // namespace ZTest
