/*
 * Holds a road's points and turns them into shader states, into clipped pieces for a rectangle and
 * into a versioned stored form. End points and running distances are derived on demand:
 * computeEndPoints fills the first unless setEndPoints or a load supplied them, refreshDistances
 * the second, and each consumer brings up to date what it reads. The points are sized once through
 * setPointCount before setPoint can fill them; clipToRect builds its pieces through the same
 * calls.
 */
#include "PlanetDetailRoadSplineImpl.h"

#include <algorithm>

#include "PlanetLog.h"
#include "planet/FieldSetters.h"
#include "zdraw/Renderer.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zmath/Box.h"
#include "zmath/Ray.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

ZMath::Vec4f point4(const ZMath::Vec3<float>& p)
{
    return ZMath::Vec4f(p, 1.0f);
}

// Answers 0 without a symbol manager, the value applyShaderStates takes as an absent falloff or
// distances symbol.
uint32_t symbol(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(text) : 0;
}

} // namespace

void PlanetDetailRoadSplineImpl::markModified()
{
    ZScene::markModified(static_cast<PlanetDetailRoadSpline*>(this));
}

template <class T>
ZUtils::Result PlanetDetailRoadSplineImpl::store(T& field, T value)
{
    return storeChanged(field, value, [this] { markModified(); });
}

ZUtils::Result PlanetDetailRoadSplineImpl::setPointCount(uint32_t count)
{
    // The count can be set only once, and a count below 2 is refused because it leaves no segment
    // to measure.
    if (!mPoints.empty() || count < 2)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mPoints.assign(count, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::setPoint(uint32_t index, const ZMath::Vec3<float>& point)
{
    if (index >= mPoints.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mPoints[index] = point;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::getPoint(uint32_t index, ZMath::Vec3<float>* point)
{
    if (index >= mPoints.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *point = mPoints[index];
    return ZUtils::kSuccess;
}

float PlanetDetailRoadSplineImpl::getAverageSegmentLength()
{
    if (mPoints.size() < 2)
        return 0.0f;
    refreshDistances();
    return mAverageSegmentLength;
}

const std::vector<float>& PlanetDetailRoadSplineImpl::cumulativeDistances()
{
    refreshDistances();
    return mDistances;
}

void PlanetDetailRoadSplineImpl::refreshDistances()
{
    // One entry per point marks the cache as filled; persist empties it when reading, so that the
    // next call measures the loaded points.
    if (mPoints.size() < 2 || mDistances.size() == mPoints.size())
        return;
    mDistances.assign(mPoints.size(), 0.0f);
    float total = 0.0f;
    // Entry 0 stays at zero. Points at x = 0, 3 and 7 give 0, 3 and 7, and an average of 7 / 2 =
    // 3.5, divided by segments and not by points.
    for (size_t i = 1; i < mPoints.size(); ++i) {
        total += (mPoints[i] - mPoints[i - 1]).length();
        mDistances[i] = total;
    }
    mAverageSegmentLength = total / float(mPoints.size() - 1);
}

ZUtils::Result PlanetDetailRoadSplineImpl::computeEndPoints()
{
    const size_t n = mPoints.size();
    if (n < 2)
        return ZUtils::kFailure;
    // Each end repeats its outer segment once more. Points at x = 0, 1 and 3 give a start of 0 +
    // (0 - 1) = -1 and an end of 3 + (3 - 1) = 5.
    mStartPoint = mPoints[0] + (mPoints[0] - mPoints[1]);
    mEndPoint = mPoints[n - 1] + (mPoints[n - 1] - mPoints[n - 2]);
    mEndPointsValid = true;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::applyShaderStates(uint32_t points, uint32_t width, uint32_t falloff,
                                                             uint32_t parentDistance, uint32_t distances,
                                                             ZDraw::Renderer* device, float pixelSize)
{
    if (mPoints.size() < 2)
        return ZUtils::kFalse;
    if (!mEndPointsValid)
        computeEndPoints();
    refreshDistances();
    ZUtils::Result result = device->setState(points, 0, point4(mStartPoint));
    if (ZUtils::failed(result))
        return result;
    // Element 0 holds the start point, so point i goes to element i + 1 and the end point follows
    // the last one bound. Four points fill elements 0 to 5; the clamp keeps the highest element at
    // 513.
    uint32_t count = uint32_t(mPoints.size());
    if (count > kMaxBoundPoints) {
        Z_LOG_INFO(kPlanetCategory, "Spline contains more points than can be rendered, count %d max %d", int(count),
                   int(kMaxBoundPoints));
        count = kMaxBoundPoints;
    }
    for (uint32_t i = 0; i < count; ++i) {
        result = device->setState(points, i + 1, point4(mPoints[i]));
        if (ZUtils::failed(result))
            return result;
    }
    result = device->setState(points, count + 1, point4(mEndPoint));
    if (ZUtils::failed(result))
        return result;
    // With a falloff symbol the width covers the road and both borders, and the falloff state is
    // the road's share of it. Width 2 and falloff 0.5 give road = 2.6, full = 1.0 + 2.6 = 3.6 and
    // a share of about 0.72.
    if (falloff != 0) {
        const float road = mRoadWidth * 1.3f;
        const float full = mRoadFalloff * 2.0f + road;
        result = device->setState(width, 0, full);
        if (ZUtils::succeeded(result))
            result = device->setState(falloff, 0, road / full);
    } else {
        result = device->setState(width, 0, mRoadWidth);
        device->setState(symbol("PlanetDetailRoadApplyEdgeMarkings"), 0, mEdgeMarkings);
        device->setState(symbol("PlanetDetailRoadApplyCentreMarkings"), 0, mCentreMarkings);
        device->setState(symbol("PlanetDetailRoadPixelSizeInMeters"), 0, pixelSize);
    }
    if (ZUtils::failed(result) || distances == 0)
        return result;
    result = device->setState(parentDistance, 0, mParentStartDistance);
    // Runs to count, so that a distance is bound only for a point that was bound above.
    for (uint32_t i = 0; ZUtils::succeeded(result) && i < count; ++i)
        result = device->setState(distances, i, mDistances[i]);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::setRoadWidth(float width)
{
    return store(mRoadWidth, width);
}

ZUtils::Result PlanetDetailRoadSplineImpl::setRoadFalloff(float falloff)
{
    return store(mRoadFalloff, falloff);
}

ZUtils::Result PlanetDetailRoadSplineImpl::setEndPoints(const ZMath::Vec3<float>& start, const ZMath::Vec3<float>& end)
{
    mStartPoint = start;
    mEndPoint = end;
    // Keeps a later getEndPoints, binding or save from computing over the given points.
    mEndPointsValid = true;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::getEndPoints(ZMath::Vec3<float>* start, ZMath::Vec3<float>* end)
{
    if (!mEndPointsValid) {
        const ZUtils::Result result = computeEndPoints();
        if (ZUtils::failed(result))
            return result;
    }
    *start = mStartPoint;
    *end = mEndPoint;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::setParentStartDistance(float distance)
{
    return store(mParentStartDistance, distance);
}

ZUtils::Result PlanetDetailRoadSplineImpl::setCentreMarkings(bool markings)
{
    return store(mCentreMarkings, markings);
}

ZUtils::Result PlanetDetailRoadSplineImpl::setLaneCount(uint32_t count)
{
    return store(mLaneCount, count);
}

ZUtils::Result PlanetDetailRoadSplineImpl::setEdgeMarkings(bool markings)
{
    return store(mEdgeMarkings, markings);
}

ZUtils::Result PlanetDetailRoadSplineImpl::clipToRect(const float rect[4], float pixelSize, uint32_t width,
                                                      uint32_t height, float scale, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    refreshDistances();
    const float rectWidth = rect[2] - rect[0];
    const float rectHeight = rect[3] - rect[1];
    // The road's full width in pixels, turned back into rectangle units below, so that a road
    // whose centre line lies just outside is still caught. Width 2, falloff 0.5 and pixelSize 0.5
    // make 6 pixels; over a rectangle 1 wide and 256 pixels across, that is a margin of 6 / 256,
    // about 0.023. The larger axis serves both.
    const float fullWidth = (mRoadFalloff * 2.0f + mRoadWidth) / pixelSize;
    const float margin = std::max(rectWidth * fullWidth / float(width), rectHeight * fullWidth / float(height));
    const float grown[4] = {rect[0] - margin, rect[1] - margin, rect[2] + margin, rect[3] + margin};
    const ZMath::Box3f box(grown[0], grown[1], -1.0f, grown[2], grown[3], 1.0f);
    auto inside = [&](size_t j) {
        const ZMath::Vec3<float>& p = mPoints[j];
        if (p.x >= grown[0] && p.x <= grown[2] && p.y >= grown[1] && p.y <= grown[3])
            return true;
        // Point 0 has no segment leading to it, so its position alone decides. Later points also
        // count when the segment from j - 1 meets the box, which catches a stretch crossing with
        // both ends outside.
        if (j == 0)
            return false;
        const ZMath::Vec3<float>& q = mPoints[j - 1];
        return box.intersects(ZMath::Rayf(ZMath::Vec3<float>(q.x, q.y, 0.0f), ZMath::Vec3<float>(p.x, p.y, 0.0f)),
                              nullptr);
    };

    ZUtils::Ptr<ZUtils::UnknownCollector> pieces;
    auto addPiece = [&](size_t first, size_t last) {
        ZUtils::Ptr<PlanetDetailRoadSpline> piece(kPlanetDetailRoadSplineClass);
        if (!piece)
            return;
        if (!pieces)
            pieces = ZUtils::CUnknownCollector();
        piece->setPointCount(uint32_t(last - first + 1));
        piece->setRoadWidth(getRoadWidth());
        piece->setRoadFalloff(getRoadFalloff());
        piece->setCentreMarkings(getCentreMarkings());
        piece->setLaneCount(getLaneCount());
        piece->setEdgeMarkings(getEdgeMarkings());
        // The piece measures its own distances from 0, so the length before it goes into its start
        // distance: 40 in front, a scale of 2 and a parent start of 10 give 90.
        piece->setParentStartDistance(mDistances[first] * scale + mParentStartDistance);
        for (size_t i = first; i <= last; ++i) {
            const ZMath::Vec3<float>& p = mPoints[i];
            piece->setPoint(uint32_t(i - first),
                            ZMath::Vec3<float>((p.x - rect[0]) / rectWidth, (p.y - rect[1]) / rectHeight, p.z));
        }
        ZUtils::Unknown* item = piece.get();
        pieces->add(1, &item);
    };

    bool open = false;
    size_t runStart = 0;
    // A run of hits becomes one piece, widened by the point before it and the first miss after it,
    // so that the crossing segments are complete. Hits at 2 and 3 of points 0 to 5 give the piece
    // 1 to 4. Neighbouring runs can share a point.
    for (size_t j = 0; j < mPoints.size(); ++j) {
        const bool in = inside(j);
        if (in && !open) {
            open = true;
            runStart = j;
        } else if (!in && open) {
            open = false;
            addPiece(runStart > 0 ? runStart - 1 : 0, j);
        }
    }
    // A run that reaches the last point meets no miss to close it.
    if (open)
        addPiece(runStart > 0 ? runStart - 1 : 0, mPoints.size() - 1);
    if (!pieces)
        return ZUtils::kFailure;
    *out = pieces.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailRoadSplineImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::raiseError(ZUtils::kFailure);
    const bool reading = codec->isReading();
    // End points are stored from version 2 on, so they are made before writing; with fewer than
    // two points and none given, the save fails here.
    if (!reading && !mEndPointsValid) {
        const ZUtils::Result result = computeEndPoints();
        if (ZUtils::failed(result))
            return result;
    }
    size_t size = mPoints.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "splinepoints", size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        mPoints.resize(size);
        mDistances.clear();
    }
    // When reading, elements that fail to load are dropped and later ones move down: if the third
    // of five fails, four remain in order. kept never passes i, so no slot is overwritten before
    // its turn.
    size_t kept = 0;
    for (size_t i = 0; i < size; ++i) {
        ZMath::Vec3<float> point = mPoints[i];
        result = codec->codeVec3f("element", &point);
        if (ZUtils::succeeded(result))
            mPoints[kept++] = point;
        else if (!reading)
            return result;
    }
    if (reading)
        mPoints.resize(kept);
    result = codec->endGroup("splinepoints");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("roadwidth", &mRoadWidth);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("roadFalloff", &mRoadFalloff);
    if (ZUtils::succeeded(result) && version >= 2) {
        result = codec->codeVec3f("startPoint", &mStartPoint);
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("endPoint", &mEndPoint);
        if (ZUtils::succeeded(result))
            result = codec->codeBool("validEndPoints", &mEndPointsValid);
    }
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeFloat("parentStartDistance", &mParentStartDistance);
    if (ZUtils::succeeded(result) && version >= 4) {
        result = codec->codeBool("centreMarkings", &mCentreMarkings);
        size_t lanes = mLaneCount;
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("laneCount", &lanes);
        if (ZUtils::succeeded(result))
            mLaneCount = uint32_t(std::min<size_t>(lanes, UINT32_MAX));
        if (ZUtils::succeeded(result))
            result = codec->codeBool("edgeMarkings", &mEdgeMarkings);
    }
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        // The negated comparison also replaces NaN, which a plain test for zero or less would let
        // through.
        if (!(mRoadWidth > 0.0f))
            mRoadWidth = 2.0f;
        if (!(mRoadFalloff > 0.0f))
            mRoadFalloff = 0.5f;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
