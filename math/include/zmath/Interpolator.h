// Interpolation over scattered sample points in a parameter space of any dimension.
//
// An interpolator holds sample points and answers, for a query point inside the
// convex hull of the samples, which samples contribute to it and with what weights;
// the caller blends its own per-sample values with those weights:
//
//     ZMath::LinearInterpolator interpolator(2);
//     interpolator.append(sample0); ...                  // edit mode
//     interpolator.setMode(ZMath::InterpolatorBase::kInterpolateMode);
//     unsigned int hint = 0xFFFFFFFF;                    // kept between queries
//     ZUtils::Vector<ZMath::InterpolatorBase::WeightedPoint> weights;
//     if (interpolator.getValue(query, weights, hint) == 0)
//         for (auto& w : weights) value += sampleValue[w.index] * w.weight;
//     interpolator.setMode(ZMath::InterpolatorBase::kEditMode);   // before editing
//
// InterpolatorBase owns the sample points and their edits; LinearInterpolator
// (LinearInterpolator.h) implements the queries. The objects are plain classes, not
// components, allocated by their users.
#pragma once

#include <stdint.h>

#include "zmath/Export.h"
#include "zmath/MathResults.h"
#include "zmath/VecN.h"
#include "zutils/Vector.h"

namespace ZMath {

struct ExtrapolatedPoint;

class ZMATH_API InterpolatorBase {
public:
    enum Mode : uint32_t {
        // Sample points may change.
        kEditMode = 0,
        // The precalculated data for queries are present.
        kInterpolateMode = 1,
    };

    // One sample's share of a value.
    struct WeightedPoint {
        uint32_t index; // the sample's index in insertion order
        float weight;
    };

    // Edit mode, no points, dimension 0 or the given one.
    InterpolatorBase();
    explicit InterpolatorBase(unsigned int dimensions);
    // Copies mode, dimension and points.
    InterpolatorBase(const InterpolatorBase& other);
    InterpolatorBase& operator=(const InterpolatorBase& other);
    virtual ~InterpolatorBase();

    // Switches between edit and interpolate mode; 0 or a failure code.
    virtual ZUtils::Result setMode(Mode mode) = 0;
    // The weights of the samples at the query point; the simplex hint is read and
    // updated (see LinearInterpolator).
    virtual ZUtils::Result getValue(const VecNBase<float const>& point, ZUtils::Vector<WeightedPoint>& weights,
                                    unsigned int& simplex) const = 0;
    // Whether the query point lies in a simplex; the hint is only read.
    virtual bool hasValidValue(const VecNBase<float const>& point, unsigned int& simplex) const = 0;
    // Appends sample positions outside the hull with the weights that define them.
    virtual ZUtils::Result extrapolate(float distance, ZUtils::Vector<ExtrapolatedPoint>& points) = 0;
    // Whether the box from lower to upper lies inside the samples and `points`.
    virtual bool extrapolatedEnough(VecN<float> lower, VecN<float> upper,
                                    ZUtils::Vector<ExtrapolatedPoint>& points) = 0;

    Mode mode() const { return mMode; }
    unsigned int numDimensions() const { return mNumDimensions; }
    unsigned int numPoints() const { return mPoints.count(); }

    // The point edits fail with kWrongMode outside edit mode, with kWrongDimension
    // for a point whose count is not numDimensions(), and with kNoInterface (index
    // out of range) for an index beyond the points or coordinates; each failure is
    // raised and changes nothing.

    // Appends a copy of the point.
    ZUtils::Result append(const VecNBase<float const>& point);
    // Inserts a copy of the point before `index` (at most numPoints()).
    ZUtils::Result insert(const VecNBase<float const>& point, unsigned int index);
    // Removes every point and frees their storage.
    ZUtils::Result empty();
    // Makes `out` designate the stored point, whose coordinates the caller may then
    // change in place (edit mode only).
    ZUtils::Result get(RefVecN<float>& out, unsigned int index);
    // A read-only reference to the stored point, in any mode; an index out of range
    // leaves `out` empty and fails.
    ZUtils::Result get(RefVecN<float const>& out, unsigned int index) const;
    // Resizes every point (first coordinates kept, new ones set to fill).
    ZUtils::Result setNumDimensions(unsigned int dimensions, float fill);
    // Inserts the value at coordinate `index` (at most numDimensions()) of every point.
    ZUtils::Result insertDimension(unsigned int index, float value);
    // Removes coordinate `index` (below numDimensions()) from every point.
    ZUtils::Result removeDimension(unsigned int index);

protected:
    const ZUtils::Vector<VecN<float>>& points() const { return mPoints; }
    // Stores the mode without any other work.
    void simpleSetMode(Mode mode) { mMode = mode; }

private:
    // kWrongMode (raised) unless in edit mode.
    ZUtils::Result checkEditMode() const;

    Mode mMode = kEditMode;
    unsigned int mNumDimensions = 0;
    ZUtils::Vector<VecN<float>> mPoints;
};

// A sample position beyond the hull (position) and the point whose weights in the
// existing samples define its value (source): the value is extrapolated linearly, so
// weights may be negative or above 1.
struct ExtrapolatedPoint {
    VecN<float> position;
    VecN<float> source;
    ZUtils::Vector<InterpolatorBase::WeightedPoint> weights;
};

} // namespace ZMath
