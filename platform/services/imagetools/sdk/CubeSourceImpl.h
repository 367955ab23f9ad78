// A cube map put together from six face sources: a MultiSource over the faces, and
// as a plain Source its first face.
#pragma once

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

class CubeSourceImpl : public ZUtils::Implement<Source, MultiSource, CubeFaces> {
public:
    // Source
    uint32_t getWidth() override { return getFaceWidth(0); }
    uint32_t getHeight() override { return getFaceHeight(0); }
    uint32_t getImageCount() override { return getFaceLevelCount(0); }
    ZUtils::Result getPixelFormat(PixelFormat** format) override { return getFacePixelFormat(0, format); }
    ZUtils::Result read(Image* image, uint32_t level, uint32_t rows) override { return read(image, 0, level, rows); }
    bool isReady() override;
    uint32_t getSourceFlags() override { return kSourceCubeMap; }

    // MultiSource
    uint32_t getFaceCount() override { return kFaceCount; }
    uint32_t getFaceWidth(uint32_t face) override;
    uint32_t getFaceHeight(uint32_t face) override;
    uint32_t getFaceLevelCount(uint32_t face) override;
    ZUtils::Result getFacePixelFormat(uint32_t face, PixelFormat** format) override;
    ZUtils::Result read(Image* image, uint32_t face, uint32_t level, uint32_t rows) override;
    bool isFaceReady(uint32_t face) override;

    // CubeFaces
    ZUtils::Result setFace(uint32_t face, Source* source) override;

private:
    // The face's source, or null.
    Source* face(uint32_t face) { return face < kFaceCount ? mFaces[face].get() : nullptr; }

    ZUtils::Ptr<Source> mFaces[kFaceCount];
};

} // namespace ZImageTools
