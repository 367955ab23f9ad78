/*
 * Edits and stores the bands and constraints of a detail material. Each successful add or remove
 * ends in countChange, and the type setters hand it to storeChanged as a callback, so that the
 * detail settings can compare getChangeCount with the count they last saw. Bands are placed by
 * range and constraints by kind, so an index is only a position and can shift with an insertion or
 * removal. Reading through persist does not count as a change here.
 */
#include "PlanetDetailMaterialImpl.h"

#include <algorithm>

#include "StoredLinks.h"
#include "planet/FieldSetters.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zmath/Vector.h"

namespace HV {

namespace {

// The codec works on a vector, so the values pass through a copy. They are copied back only after
// a successful read, so a failed one leaves the array as it was.
ZUtils::Result codeTriple(ZIO::Codec* codec, const char* name, std::array<float, 3>& values)
{
    ZMath::Vec3<float> vector(values[0], values[1], values[2]);
    const ZUtils::Result result = codec->codeVec3f(name, &vector);
    if (ZUtils::succeeded(result) && codec->isReading())
        values = {vector.x, vector.y, vector.z};
    return result;
}

} // namespace

// Floats are compared exactly and textures by identity: two bands whose texture objects differ are
// different bands, even if the textures look the same.
bool PlanetDetailMaterialImpl::Band::operator==(const Band& other) const
{
    return rangeAndFalloff == other.rangeAndFalloff && coverageColor.x == other.coverageColor.x &&
           coverageColor.y == other.coverageColor.y && coverageColor.z == other.coverageColor.z &&
           coverageColor.w == other.coverageColor.w && texture.get() == other.texture.get() &&
           textureExtent == other.textureExtent;
}

ZUtils::Result PlanetDetailMaterialImpl::Band::persist(ZIO::Codec* codec)
{
    ZUtils::Result result = codeTriple(codec, "range & falloff", rangeAndFalloff);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("coverage color", &coverageColor);
    if (ZUtils::succeeded(result))
        result = codeChunkLink(codec, "texture", texture);
    if (ZUtils::succeeded(result))
        result = codeTriple(codec, "texture extent", textureExtent);
    return result;
}

ZUtils::Result PlanetDetailMaterialImpl::Constraint::persist(ZIO::Codec* codec)
{
    // The signed kind is coded through an unsigned copy and cast back: -1 travels as 4294967295. A
    // failed read leaves kind unchanged.
    uint32_t stored = uint32_t(kind);
    ZUtils::Result result = codec->codeUInt32("constraintId", &stored);
    if (ZUtils::succeeded(result)) {
        kind = int32_t(stored);
        result = codeTriple(codec, "Constraint vals", values);
    }
    return result;
}

void PlanetDetailMaterialImpl::countChange()
{
    // The count tracks edits, not contents: adding a band and removing it again raises it by two,
    // so a reader comparing counts still sees a change.
    ++mChangeCount;
    markModified(static_cast<PlanetDetailMaterial*>(this));
}

ZUtils::Result PlanetDetailMaterialImpl::setTypeId(int32_t typeId)
{
    return storeChanged(mTypeId, typeId, [this] { countChange(); });
}

ZUtils::Result PlanetDetailMaterialImpl::setTypeCoverage(float coverage)
{
    return storeChanged(mTypeCoverage, coverage, [this] { countChange(); });
}

ZUtils::Result PlanetDetailMaterialImpl::addBand(const float rangeAndFalloff[3], const ZMath::Vec4f& coverageColor,
                                                 ZRender::Texture* texture, const float textureExtent[3])
{
    // The candidate is built whole before the checks so that operator== can compare it. A full
    // list or a duplicate returns with mBands and the change count untouched.
    Band band;
    std::copy_n(rangeAndFalloff, 3, band.rangeAndFalloff.begin());
    band.coverageColor = coverageColor;
    band.texture = texture;
    std::copy_n(textureExtent, 3, band.textureExtent.begin());
    if (mBands.size() == kMaxBands)
        return ZUtils::raiseError(ZUtils::kFailure);

    // Binary search for the place: the low bound moves up past every probed band whose
    // first two range values the new band reaches.
    int64_t low = -1, high = int64_t(mBands.size());
    // With bands at (0, 10) and (50, 60), a new (20, 30) starts from low -1 and high 2. It reaches
    // band 0, so low becomes 0; it does not reach band 1, so high becomes 1, and the band goes in
    // between the two. An empty list skips the loop and inserts at 0.
    while (high - low > 1) {
        const int64_t middle = (low + high) / 2;
        const Band& probe = mBands[size_t(middle)];
        if (probe == band)
            return ZUtils::raiseError(ZUtils::kFailure);
        if (band.rangeAndFalloff[0] >= probe.rangeAndFalloff[0] && band.rangeAndFalloff[1] >= probe.rangeAndFalloff[1])
            low = middle;
        else
            high = middle;
    }
    // The search probes only some bands: an equal band elsewhere is still refused.
    if (std::find(mBands.begin(), mBands.end(), band) != mBands.end())
        return ZUtils::raiseError(ZUtils::kFailure);
    mBands.insert(mBands.begin() + high, std::move(band));
    countChange();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailMaterialImpl::removeBand(uint32_t index)
{
    if (index >= mBands.size())
        return ZUtils::raiseError(ZUtils::kFailure);
    mBands.erase(mBands.begin() + index);
    countChange();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailMaterialImpl::getBand(uint32_t index, float rangeAndFalloff[3], ZMath::Vec4f* coverageColor,
                                                 ZRender::Texture** texture, float textureExtent[3])
{
    if (index >= mBands.size())
        return ZUtils::raiseError(ZUtils::kFailure);
    // The band keeps its own texture reference: the temporary Ptr made from it takes another, and
    // detach passes that one to the caller.
    const Band& band = mBands[index];
    std::copy(band.rangeAndFalloff.begin(), band.rangeAndFalloff.end(), rangeAndFalloff);
    *coverageColor = band.coverageColor;
    *texture = ZUtils::Ptr<ZRender::Texture>(band.texture).detach();
    std::copy(band.textureExtent.begin(), band.textureExtent.end(), textureExtent);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailMaterialImpl::addConstraint(int32_t kind, const float values[3])
{
    // In a list sorted by kind, the first constraint not below the new kind is both the insertion
    // place and where an equal kind would be. With kinds 1 and 4 held, 2 goes in at index 1, while
    // 4 finds itself and is refused.
    const auto place = std::lower_bound(mConstraints.begin(), mConstraints.end(), kind,
                                        [](const Constraint& held, int32_t wanted) { return held.kind < wanted; });
    if (place != mConstraints.end() && place->kind == kind)
        return ZUtils::raiseError(ZUtils::kFailure);
    Constraint constraint;
    constraint.kind = kind;
    std::copy_n(values, 3, constraint.values.begin());
    mConstraints.insert(place, constraint);
    countChange();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailMaterialImpl::removeConstraint(uint32_t index)
{
    if (index >= mConstraints.size())
        return ZUtils::raiseError(ZUtils::kFailure);
    mConstraints.erase(mConstraints.begin() + index);
    countChange();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailMaterialImpl::getConstraint(uint32_t index, int32_t* kind, float values[3])
{
    if (index >= mConstraints.size())
        return ZUtils::raiseError(ZUtils::kFailure);
    *kind = mConstraints[index].kind;
    std::copy(mConstraints[index].values.begin(), mConstraints[index].values.end(), values);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailMaterialImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // Coded through an unsigned copy, like a constraint's kind, and assigned back only on success.
    uint32_t typeId = uint32_t(mTypeId);
    ZUtils::Result result = codec->codeUInt32("typeId", &typeId);
    if (ZUtils::succeeded(result)) {
        mTypeId = int32_t(typeId);
        result = codec->codeFloat("typeCoverage", &mTypeCoverage);
    }
    if (ZUtils::succeeded(result))
        result =
            ZIO::codeRecordsInPlace(codec, "bands", mBands, [codec](auto& record) { return record.persist(codec); });
    if (ZUtils::succeeded(result))
        result = ZIO::codeRecordsInPlace(codec, "constraints", mConstraints,
                                         [codec](auto& record) { return record.persist(codec); });
    return result;
}

} // namespace HV
