// A stored road spline. Its end points and the distances along it are computed once
// and reused by the binding, the clipping and the average segment length.
#pragma once

#include <vector>

#include "planet/PlanetDetailRoadSpline.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

class PlanetDetailRoadSplineImpl : public ZUtils::ImplementAggregatable<PlanetDetailRoadSpline, ZIO::Persistent> {
public:
    // The most points (besides the two end points) handed to the device.
    static constexpr uint32_t kMaxBoundPoints = 512;

    explicit PlanetDetailRoadSplineImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result setPointCount(uint32_t count) override;
    uint32_t getPointCount() override { return uint32_t(mPoints.size()); }
    ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) override;
    ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>* point) override;
    uint32_t getSegmentCount() override { return mPoints.empty() ? 0 : uint32_t(mPoints.size() - 1); }
    float getAverageSegmentLength() override;
    ZUtils::Result applyShaderStates(uint32_t points, uint32_t width, uint32_t falloff, uint32_t parentDistance,
                                     uint32_t distances, ZDraw::Renderer* device, float pixelSize) override;
    ZUtils::Result setRoadWidth(float width) override;
    float getRoadWidth() override { return mRoadWidth; }
    ZUtils::Result setRoadFalloff(float falloff) override;
    float getRoadFalloff() override { return mRoadFalloff; }
    ZUtils::Result setEndPoints(const ZMath::Vec3<float>& start, const ZMath::Vec3<float>& end) override;
    ZUtils::Result getEndPoints(ZMath::Vec3<float>* start, ZMath::Vec3<float>* end) override;
    ZUtils::Result setParentStartDistance(float distance) override;
    float getParentStartDistance() override { return mParentStartDistance; }
    ZUtils::Result setCentreMarkings(bool markings) override;
    bool getCentreMarkings() override { return mCentreMarkings; }
    ZUtils::Result setLaneCount(uint32_t count) override;
    uint32_t getLaneCount() override { return mLaneCount; }
    ZUtils::Result setEdgeMarkings(bool markings) override;
    bool getEdgeMarkings() override { return mEdgeMarkings; }
    ZUtils::Result clipToRect(const float rect[4], float pixelSize, uint32_t width, uint32_t height, float scale,
                              ZUtils::UnknownCollector** out) override;

    static constexpr uint32_t kVersion = 4;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetDetailRoadSplineClass, kVersion);
    }
    // Versions 1 to 4: end points from 2, the parent start distance from 3, lanes and
    // markings from 4.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // The distance along the road to each point (the cache, refreshed first).
    const std::vector<float>& cumulativeDistances();

private:
    ZUtils::Result computeEndPoints();
    void refreshDistances();
    void markModified();
    template <class T>
    ZUtils::Result store(T& field, T value);

    std::vector<ZMath::Vec3<float>> mPoints;
    float mRoadWidth = 2.0f;
    float mRoadFalloff = 0.5f;
    ZMath::Vec3<float> mStartPoint{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mEndPoint{0.0f, 0.0f, 0.0f};
    bool mEndPointsValid = false;
    float mParentStartDistance = 0.0f;
    bool mCentreMarkings = true;
    uint32_t mLaneCount = 1;
    bool mEdgeMarkings = true;
    std::vector<float> mDistances;
    float mAverageSegmentLength = 0.0f;
};

} // namespace HV
