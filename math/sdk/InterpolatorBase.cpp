/*
 * Keeps the sample points an interpolator works from, together with the number of coordinates a
 * point must have. Points and dimensions change only in edit mode, so calls that change them or
 * hand out writable coordinates pass checkEditMode() first and return its error before touching
 * anything. LinearInterpolator derives its simplices and matrices from these points when it enters
 * interpolate mode, and discards them on the way back to edit mode.
 */
#include "zmath/Interpolator.h"

#include "MathsLog.h"

namespace ZMath {

namespace {

ZUtils::Result sampleOutOfMemory()
{
    return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a sample point", mathsCategory());
}

} // namespace

InterpolatorBase::InterpolatorBase() = default;

InterpolatorBase::InterpolatorBase(unsigned int dimensions) : mNumDimensions(dimensions) {}

InterpolatorBase::InterpolatorBase(const InterpolatorBase& other) = default;

InterpolatorBase& InterpolatorBase::operator=(const InterpolatorBase& other) = default;

InterpolatorBase::~InterpolatorBase() = default;

// The simplices of LinearInterpolator refer to points by index and its matrices are computed from
// their coordinates, so a change outside edit mode would leave both stale.
ZUtils::Result InterpolatorBase::checkEditMode() const
{
    if (mMode != kEditMode)
        return ZUtils::raiseError(kWrongMode, "Sample points can only change in edit mode", mathsCategory());
    return ZUtils::kSuccess;
}

// Leaves the mode and dimension checks to insert(), whose index may equal the point count.
ZUtils::Result InterpolatorBase::append(const VecNBase<float const>& point)
{
    return insert(point, mPoints.count());
}

ZUtils::Result InterpolatorBase::insert(const VecNBase<float const>& point, unsigned int index)
{
    if (ZUtils::Result result = checkEditMode(); ZUtils::failed(result))
        return result;
    if (point.count() != mNumDimensions)
        return ZUtils::raiseErrorf(kWrongDimension, mathsCategory(), "A point of %u coordinates for %u dimensions",
                                   point.count(), mNumDimensions);
    // Equality is allowed and appends: with 3 points, index 3 is accepted and 4 fails.
    if (index > mPoints.count())
        return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(), "Point index %u beyond %u points", index,
                                   mPoints.count());
    if (!mPoints.insert(VecN<float>(point), index))
        return sampleOutOfMemory();
    return ZUtils::kSuccess;
}

// Removes the points but keeps mNumDimensions, so later points must still match it.
ZUtils::Result InterpolatorBase::empty()
{
    if (ZUtils::Result result = checkEditMode(); ZUtils::failed(result))
        return result;
    mPoints.purge();
    return ZUtils::kSuccess;
}

// Needs edit mode because the caller receives a non-const pointer to the stored coordinates. On
// failure out is not touched.
ZUtils::Result InterpolatorBase::get(RefVecN<float>& out, unsigned int index)
{
    if (ZUtils::Result result = checkEditMode(); ZUtils::failed(result))
        return result;
    if (index >= mPoints.count())
        return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(), "Point index %u beyond %u points", index,
                                   mPoints.count());
    out.set(mPoints[index].count(), mPoints[index].data());
    return ZUtils::kSuccess;
}

// Read-only access, so it works in either mode. Unlike the overload above, a bad index resets out
// to zero coordinates.
ZUtils::Result InterpolatorBase::get(RefVecN<float const>& out, unsigned int index) const
{
    if (index >= mPoints.count()) {
        out.set(0, nullptr);
        return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(), "Point index %u beyond %u points", index,
                                   mPoints.count());
    }
    out.set(mPoints[index].count(), mPoints[index].data());
    return ZUtils::kSuccess;
}

ZUtils::Result InterpolatorBase::setNumDimensions(unsigned int dimensions, float fill)
{
    if (ZUtils::Result result = checkEditMode(); ZUtils::failed(result))
        return result;
    // Existing points are resized along with the count, since insert() compares new points with
    // mNumDimensions only.
    for (VecN<float>& point : mPoints)
        point.resize(dimensions, fill);
    mNumDimensions = dimensions;
    return ZUtils::kSuccess;
}

ZUtils::Result InterpolatorBase::insertDimension(unsigned int index, float value)
{
    if (ZUtils::Result result = checkEditMode(); ZUtils::failed(result))
        return result;
    // An index equal to mNumDimensions puts the new coordinate after the last one.
    if (index > mNumDimensions)
        return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(), "Coordinate index %u beyond %u dimensions",
                                   index, mNumDimensions);
    for (VecN<float>& point : mPoints)
        point.insertCoordinate(index, value);
    ++mNumDimensions;
    return ZUtils::kSuccess;
}

ZUtils::Result InterpolatorBase::removeDimension(unsigned int index)
{
    if (ZUtils::Result result = checkEditMode(); ZUtils::failed(result))
        return result;
    // The comparison is strict, so with zero dimensions each index fails and the decrement below
    // cannot wrap.
    if (index >= mNumDimensions)
        return ZUtils::raiseErrorf(ZUtils::kNoInterface, mathsCategory(), "Coordinate index %u beyond %u dimensions",
                                   index, mNumDimensions);
    for (VecN<float>& point : mPoints)
        point.removeCoordinate(index);
    --mNumDimensions;
    return ZUtils::kSuccess;
}

} // namespace ZMath
