// The texture-coordinate mappers and the sphere generator of zscenerenderables/GeometryTools.h.
#pragma once

#include <stdint.h>

#include "zscenerenderables/GeometryTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZDraw {

class DiscTexCoordMapperImpl final : public ZUtils::Implement<TexCoordMapper> {
public:
    ZUtils::Result map(const ZMath::Vec3<float>& point, float& u, float& v) override;
};

class CylinderTexCoordMapperImpl final : public ZUtils::Implement<TexCoordMapper> {
public:
    ZUtils::Result map(const ZMath::Vec3<float>& point, float& u, float& v) override;
};

class CylinderRowTexCoordMapperImpl final : public ZUtils::Implement<RowTexCoordMapper> {
public:
    // kFailure without a row mapper.
    ZUtils::Result map(const ZMath::Vec3<float>& point, float& u, float& v) override;
    ZUtils::Result nextRow() override;
    ZUtils::Result setRowMapper(TexCoordMapper* mapper) override { return ZUtils::setMember(mMapper, mapper); }

private:
    ZUtils::Ptr<TexCoordMapper> mMapper;
    // The u of the row's last point and the whole turns added to the row so far.
    float mLastU = 0.0f;
    float mTurns = 0.0f;
    bool mRowStarted = false;
};

class SphereMeshGeneratorImpl final : public ZUtils::Implement<MeshGenerator> {
public:
    ZUtils::Result setResolution(uint32_t rings, uint32_t sections) override;
    ZUtils::Result generate(WritableIndexedMesh* mesh) override;

private:
    uint32_t mRings = 16;
    uint32_t mSections = 16;
};

} // namespace ZDraw
