// Triangle stores of the three index widths.
#include "MeshTriangles.h"

#include <string.h>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zscenerenderables/VertexData.h"

namespace ZScene {

namespace {

// Keeps indexed triangles in a vector whose element type is fixed by the index width, so callers
// work with 32-bit indices while memory and the stored form use 1, 2 or 4 bytes each. The factory
// picks the template instance, and the codeIndex overloads let the one template pick the codec
// call that matches its width. Indices are checked against the width when they enter through add
// or set, but not against a vertex count. The ray test therefore fetches triangle and corners
// through checked getters and treats a failed lookup as a miss.
ZUtils::Result codeIndex(ZIO::Codec* codec, const char* name, uint8_t* value)
{
    return codec->codeUInt8(name, value);
}
ZUtils::Result codeIndex(ZIO::Codec* codec, const char* name, uint16_t* value)
{
    return codec->codeUInt16(name, value);
}
ZUtils::Result codeIndex(ZIO::Codec* codec, const char* name, uint32_t* value)
{
    return codec->codeUInt32(name, value);
}

// Index must be an unsigned type with a codeIndex overload, since codeTriangle passes a pointer to
// it straight to that call.
template <class Index>
class TriangleStore final : public MeshTriangles {
public:
    struct Triangle {
        Index index[3];
    };

    uint8_t bytesPerIndex() const override { return sizeof(Index); }
    // The complement is computed as int for the narrow widths, so the cast back is what cuts it to
    // size: for uint8_t, ~0 is -1 and becomes 255.
    uint32_t maxIndex() const override { return static_cast<Index>(~Index(0)); }
    void clear() override { mTriangles.clear(); }
    uint32_t count() const override { return static_cast<uint32_t>(mTriangles.size()); }

    ZUtils::Result add(uint32_t a, uint32_t b, uint32_t c, uint32_t& index) override
    {
        // Tested before the narrowing casts below, which would otherwise wrap: 256 in a one-byte
        // store would become 0. On failure `index` is left as it was.
        if (a > maxIndex() || b > maxIndex() || c > maxIndex())
            return ZUtils::kInvalidData;
        index = count();
        mTriangles.push_back({{static_cast<Index>(a), static_cast<Index>(b), static_cast<Index>(c)}});
        return ZUtils::kSuccess;
    }
    ZUtils::Result set(uint32_t triangle, uint32_t a, uint32_t b, uint32_t c) override
    {
        // Replaces existing triangles only; a position equal to count() is refused, so growing
        // goes through add.
        if (triangle >= count() || a > maxIndex() || b > maxIndex() || c > maxIndex())
            return ZUtils::kInvalidData;
        mTriangles[triangle] = {{static_cast<Index>(a), static_cast<Index>(b), static_cast<Index>(c)}};
        return ZUtils::kSuccess;
    }
    ZUtils::Result get(uint32_t triangle, uint32_t& a, uint32_t& b, uint32_t& c) const override
    {
        if (triangle >= count())
            return ZUtils::kInvalidData;
        const Triangle& t = mTriangles[triangle];
        a = t.index[0];
        b = t.index[1];
        c = t.index[2];
        return ZUtils::kSuccess;
    }
    // `out` needs room for count() * 3 * bytesPerIndex() bytes, for example 12 for two triangles
    // of 16-bit indices. The caller sets the starting values of `smallest` and `largest`; an empty
    // store leaves them unchanged.
    void copyIndices(void* out, uint32_t& smallest, uint32_t& largest) const override
    {
        auto* to = static_cast<uint8_t*>(out);
        for (const Triangle& t : mTriangles) {
            for (Index i : t.index) {
                smallest = i < smallest ? i : smallest;
                largest = i > largest ? i : largest;
            }
            memcpy(to, t.index, sizeof t.index);
            to += sizeof t.index;
        }
    }

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t limit) override
    {
        size_t size = mTriangles.size();
        ZUtils::Result result = ZIO::beginCountedGroup(codec, "triangles", size);
        if (ZUtils::failed(result))
            return result;
        if (codec->isReading()) {
            // Checked before the clear, so a refused count leaves the present triangles in place.
            // The limit plays no part when writing.
            if (ZUtils::failed(result = ZIO::checkStoredCountWithin(size, limit)))
                return result;
            mTriangles.clear();
            for (size_t i = 0; i < size; ++i) {
                Triangle t{};
                // A failed triangle leaves the stream out of step: the list ends there.
                if (ZUtils::failed(codeTriangle(codec, t)))
                    break;
                mTriangles.push_back(t);
            }
        } else {
            for (Triangle& t : mTriangles)
                if (ZUtils::failed(result = codeTriangle(codec, t)))
                    return result;
        }
        return codec->endGroup("triangles");
    }

private:
    // The width itself is not coded here, so reading needs a store already created with the width
    // the data was written in.
    static ZUtils::Result codeTriangle(ZIO::Codec* codec, Triangle& t)
    {
        ZUtils::Result result;
        if (ZUtils::failed(result = codeIndex(codec, "wIndex[0]", &t.index[0])) ||
            ZUtils::failed(result = codeIndex(codec, "wIndex[1]", &t.index[1])))
            return result;
        return codeIndex(codec, "wIndex[2]", &t.index[2]);
    }

    std::vector<Triangle> mTriangles;
};

} // namespace

// The result has to be tested before use when the width comes from stored data.
std::unique_ptr<MeshTriangles> MeshTriangles::create(uint8_t bytesPerIndex)
{
    switch (bytesPerIndex) {
    case 1:
        return std::make_unique<TriangleStore<uint8_t>>();
    case 2:
        return std::make_unique<TriangleStore<uint16_t>>();
    case 4:
        return std::make_unique<TriangleStore<uint32_t>>();
    default:
        return nullptr;
    }
}

// Any return other than 0 is a miss, and the early ones leave `hit` untouched.
unsigned int MeshTriangles::intersectTriangle(uint32_t triangle, const VertexStream& positions, const ZMath::Rayf& ray,
                                              float near, float far, ZMath::TriangleHit& hit) const
{
    uint32_t index[3];
    if (ZUtils::failed(get(triangle, index[0], index[1], index[2])))
        return 1;
    ZMath::Vec3<float> corner[3];
    for (int i = 0; i < 3; ++i)
        if (!positions.get(index[i], corner[i]))
            return 1;
    // Mesh positions have three components; w = 1 makes them points in the four-component form the
    // triangle takes.
    ZMath::Triangle shape(ZMath::Vec4f(corner[0], 1.0f), ZMath::Vec4f(corner[1], 1.0f), ZMath::Vec4f(corner[2], 1.0f));
    return shape.intersect(ray, near, far, hit);
}

} // namespace ZScene
