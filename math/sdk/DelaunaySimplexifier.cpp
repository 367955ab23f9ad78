#include "zmath/DelaunaySimplexifier.h"

#include <setjmp.h>
#include <stdio.h>

extern "C" {
#include <libqhull_r/libqhull_r.h>
#include <libqhull_r/poly_r.h>
}

#include "MathsLog.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZMath {

namespace {

constexpr int kQhullSingularExit = 2;

// A block of `count` T from the process allocator, freed with the holder.
template <typename T>
class AllocatorBlock {
public:
    explicit AllocatorBlock(uint64_t count)
    {
        if (count && count <= 0xFFFFFFFFu / sizeof(T))
            mBlock =
                static_cast<T*>(ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(count * sizeof(T))));
    }
    ~AllocatorBlock() { ZUtils::CAllocator::theAllocator()->free(mBlock); }
    AllocatorBlock(const AllocatorBlock&) = delete;
    AllocatorBlock& operator=(const AllocatorBlock&) = delete;

    T* get() const { return mBlock; }

private:
    T* mBlock = nullptr;
};

// The coordinates removed from the input before Qhull sees it, and the command that
// tells Qhull to remove them.
class CoordinateDrops {
public:
    CoordinateDrops(const double* coordinates, uint32_t pointCount, uint32_t dimensions, bool* dropped)
        : mCoordinates(coordinates), mPointCount(pointCount), mDimensions(dimensions), mDropped(dropped)
    {
        for (uint32_t k = 0; k < dimensions; ++k)
            mDropped[k] = false;
        mCommand = "qhull d Qt Qz i Qx Qbb Qc";
    }

    uint32_t count() const { return mDrops; }
    bool all() const { return mDrops == mDimensions; }
    const char* command() const { return mCommand.utf8(); }

    // Whether the first coordinate not yet dropped has the same value in every point;
    // false when every coordinate is dropped.
    bool firstRemainingIsConstant() const
    {
        for (uint32_t k = 0; k < mDimensions; ++k) {
            if (mDropped[k])
                continue;
            for (uint32_t p = 1; p < mPointCount; ++p)
                if (value(p, k) != value(0, k))
                    return false;
            return true;
        }
        return false;
    }

    // Drops the remaining coordinate of smallest extent (the lowest index among equal
    // extents); nothing when none is left.
    void dropOne()
    {
        uint32_t chosen = mDimensions;
        double smallest = 0.0;
        for (uint32_t k = 0; k < mDimensions; ++k) {
            if (mDropped[k])
                continue;
            double extent = this->extent(k);
            if (chosen == mDimensions || extent < smallest) {
                chosen = k;
                smallest = extent;
            }
        }
        if (chosen == mDimensions)
            return;
        mDropped[chosen] = true;
        ++mDrops;
        mCommand.printf(" Qb%u:0B%u:0", chosen, chosen);
    }

private:
    double value(uint32_t point, uint32_t coordinate) const
    {
        return mCoordinates[static_cast<uint64_t>(point) * mDimensions + coordinate];
    }

    double extent(uint32_t coordinate) const
    {
        double low = value(0, coordinate), high = low;
        for (uint32_t p = 1; p < mPointCount; ++p) {
            double v = value(p, coordinate);
            if (v < low)
                low = v;
            if (v > high)
                high = v;
        }
        return high - low;
    }

    const double* mCoordinates;
    uint32_t mPointCount;
    uint32_t mDimensions;
    bool* mDropped;
    uint32_t mDrops = 0;
    ZUtils::String mCommand;
};

// Triangulates the hull and marks the lower Delaunay facets good. Qhull reports an
// error here by jumping back to this frame with its exit code, so no object with a
// destructor lives in it.
int triangulateGoodFacets(qhT* qh)
{
    int exitCode = setjmp(qh->errexit);
    if (exitCode == 0) {
        qh->NOerrexit = False;
        qh_triangulate(qh);
        qh_findgood_all(qh, qh->facet_list);
    }
    qh->NOerrexit = True;
    return exitCode;
}

// Appends the good facets of a finished run as simplices of input indices, each in
// its vertex order with the first two vertices swapped when the facet is not top
// oriented. kQhullInternalError when a facet names a point outside the input.
ZUtils::Result collectSimplices(qhT* qh, uint32_t pointCount, ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices)
{
    facetT* facet;
    FORALLfacet_(qh->facet_list)
    {
        if (!facet->good)
            continue;
        ZUtils::Vector<unsigned int> simplex;
        vertexT *vertex, **vertexp;
        FOREACHvertex_(facet->vertices)
        {
            int id = qh_pointid(qh, vertex->point);
            if (id < 0 || static_cast<uint32_t>(id) >= pointCount)
                return kQhullInternalError;
            if (simplex.add(static_cast<unsigned int>(id)) == ZUtils::VectorBase::kNoIndex)
                return kSimplexifierNoMemory;
        }
        if (!facet->toporient && simplex.count() >= 2) {
            unsigned int first = simplex[0];
            simplex[0] = simplex[1];
            simplex[1] = first;
        }
        if (simplices.add(simplex) == ZUtils::VectorBase::kNoIndex)
            return kSimplexifierNoMemory;
    }
    return ZUtils::kSuccess;
}

// One run of Qhull on the points. Returns Qhull's exit code, or a negative result
// when the simplices could not be collected. Qhull's memory is returned before this
// returns; a block Qhull still reports as allocated is logged.
int runQhull(const CoordinateDrops& drops, double* coordinates, uint32_t pointCount, uint32_t dimensions,
             ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices, ZUtils::Result& collected)
{
    collected = ZUtils::kSuccess;
    AllocatorBlock<qhT> state(1);
    if (!state.get()) {
        collected = kSimplexifierNoMemory;
        return 0;
    }
    qhT* qh = state.get();
    qh_zero(qh, stderr);
    // Qhull reads the command without changing it.
    int exitCode = qh_new_qhull(qh, static_cast<int>(dimensions), static_cast<int>(pointCount), coordinates, False,
                                const_cast<char*>(drops.command()), nullptr, stderr);
    if (exitCode == 0)
        exitCode = triangulateGoodFacets(qh);
    if (exitCode == 0)
        collected = collectSimplices(qh, pointCount, simplices);

    qh_freeqhull(qh, !qh_ALL);
    int currentLong = 0, totalLong = 0;
    qh_memfreeshort(qh, &currentLong, &totalLong);
    if (currentLong || totalLong)
        Z_LOG_ERROR("maths", "Qhull left %d blocks of %d bytes allocated", currentLong, totalLong);
    return exitCode;
}

} // namespace

const ZUtils::Result DelaunaySimplexifier::qhullResults[6] = {
    ZUtils::kSuccess,     kQhullInputError,  kQhullSingularInput,
    kQhullPrecisionError, kQhullMemoryError, kQhullInternalError,
};

ZUtils::Result DelaunaySimplexifier::validatePoints(const ZUtils::Vector<VecN<float>>& points)
{
    unsigned int dimensions = numDimensions(points);
    for (const VecN<float>& point : points)
        if (point.count() != dimensions)
            return kMixedDimensions;
    return ZUtils::kSuccess;
}

unsigned int DelaunaySimplexifier::numDimensions(const ZUtils::Vector<VecN<float>>& points)
{
    return points.empty() ? 0 : points[0].count();
}

ZUtils::Result DelaunaySimplexifier::simplexify(ZUtils::Vector<ZUtils::Vector<unsigned int>>& simplices,
                                                const ZUtils::Vector<VecN<float>>& points)
{
    if (ZUtils::failed(validatePoints(points))) {
        Z_LOG_ERROR("maths", "FAILED");
        return kMixedDimensions;
    }
    uint32_t dimensions = numDimensions(points);
    uint32_t pointCount = points.count();
    simplices.clear();
    if (pointCount == 0)
        return ZUtils::kSuccess;

    AllocatorBlock<double> coordinates(static_cast<uint64_t>(pointCount) * dimensions);
    AllocatorBlock<bool> dropped(dimensions);
    if (dimensions && (!coordinates.get() || !dropped.get()))
        return ZUtils::raiseError(kSimplexifierNoMemory, "Out of memory for the simplexification", mathsCategory());
    for (uint32_t p = 0; p < pointCount; ++p)
        for (uint32_t k = 0; k < dimensions; ++k)
            coordinates.get()[static_cast<uint64_t>(p) * dimensions + k] = points[p][k];

    CoordinateDrops drops(coordinates.get(), pointCount, dimensions, dropped.get());
    // Coordinates constant over all points, then those that too few points cannot span.
    while (drops.firstRemainingIsConstant())
        drops.dropOne();
    while (dimensions - drops.count() + 1 > pointCount)
        drops.dropOne();

    // Each singular run drops one more coordinate, so the runs end by the time every
    // coordinate is dropped.
    while (!drops.all()) {
        ZUtils::Result collected;
        int exitCode = runQhull(drops, coordinates.get(), pointCount, dimensions, simplices, collected);
        if (ZUtils::failed(collected)) {
            simplices.clear();
            return ZUtils::raiseError(collected, nullptr, mathsCategory());
        }
        if (exitCode == kQhullSingularExit) {
            drops.dropOne();
            continue;
        }
        if (exitCode == 0)
            return ZUtils::kSuccess;
        ZUtils::Result result = exitCode >= 0 && exitCode <= 5 ? qhullResults[exitCode] : kQhullUnknownExit;
        return ZUtils::raiseErrorf(result, mathsCategory(), "Qhull failed with exit code %d", exitCode);
    }

    // Nothing left to triangulate: the points are one point.
    ZUtils::Vector<unsigned int> single;
    if (single.add(0u) == ZUtils::VectorBase::kNoIndex || simplices.add(single) == ZUtils::VectorBase::kNoIndex)
        return ZUtils::raiseError(kSimplexifierNoMemory, "Out of memory for the simplexification", mathsCategory());
    return ZUtils::kSuccess;
}

} // namespace ZMath
