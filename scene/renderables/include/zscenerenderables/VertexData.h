// The vertex part of a mesh: a vertex count and a list of fields, each a stream of one
// typed element per vertex, identified by a semantic and a semantic index.
//
//     ZScene::VertexData vertices;
//     vertices.addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
//     uint32_t v = vertices.addVertex();
//     vertices.positionField()->set(v, ZMath::Vec3<float>(1, 2, 3));
//
// Counts and sizes read from a stored form are bounded before they size anything.
#pragma once

#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "zmath/Vector.h"
#include "zutils/Result.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

// Semantics (the draw interface's vertex component codes).
inline constexpr uint8_t kSemanticPosition = 0;
inline constexpr uint8_t kSemanticWeight = 1;
inline constexpr uint8_t kSemanticIndex = 2;
inline constexpr uint8_t kSemanticNormal = 3;
inline constexpr uint8_t kSemanticTangent = 4;
inline constexpr uint8_t kSemanticBinormal = 5;
inline constexpr uint8_t kSemanticColor = 6;
inline constexpr uint8_t kSemanticFog = 7;
inline constexpr uint8_t kSemanticDepth = 8;
inline constexpr uint8_t kSemanticTexture = 9;

// Element types.
inline constexpr uint8_t kElementFloat = 0;
inline constexpr uint8_t kElementVec2f = 1;
inline constexpr uint8_t kElementVec3f = 2;
inline constexpr uint8_t kElementVec4f = 3;
inline constexpr uint8_t kElementVec4b = 4;
inline constexpr uint8_t kElementVec4bNormalized = 5;
inline constexpr uint8_t kElementColor4b = 6;

// A field of that semantic and index exists with another element type.
inline constexpr ZUtils::Result kIncompatibleField = ZUtils::resultCode(0x8004030b);

// The most vertices (and elements per field) a stored vertex data may hold.
inline constexpr uint32_t kMaxStoredVertices = 1u << 24;

// Bytes per element of a type; 0 for a code without a type.
uint32_t vertexElementSize(uint8_t type);
// The semantic's name as messages give it ("position" ...), or "unknown".
const char* vertexSemanticName(uint8_t semantic);

class VertexStream {
public:
    // The element size comes from the type (which must have one).
    VertexStream(uint8_t type, uint8_t semantic, uint8_t index);

    uint8_t type() const { return mType; }
    uint8_t semantic() const { return mSemantic; }
    uint8_t index() const { return mIndex; }
    uint8_t elementSize() const { return mElementSize; }
    uint32_t elementCount() const { return static_cast<uint32_t>(mWords.size() * 4 / mElementSize); }
    // Grows (zero-filled) or shrinks to `count` elements.
    void resize(uint32_t count) { mWords.resize(static_cast<size_t>(count) * mElementSize / 4); }

    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(mWords.data()); }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(mWords.data()); }
    size_t byteCount() const { return mWords.size() * 4; }

    // Element i as T (T's size must be the element size); false past the end.
    template <class T>
    bool get(uint32_t i, T& out) const
    {
        if (sizeof(T) != mElementSize || i >= elementCount())
            return false;
        memcpy(&out, bytes() + static_cast<size_t>(i) * mElementSize, sizeof(T));
        return true;
    }
    template <class T>
    bool set(uint32_t i, const T& value)
    {
        if (sizeof(T) != mElementSize || i >= elementCount())
            return false;
        memcpy(bytes() + static_cast<size_t>(i) * mElementSize, &value, sizeof(T));
        return true;
    }

    // Codes the elements as the group "data" holding "item" (the count is coded by
    // the caller and the field already sized when reading).
    ZUtils::Result persistData(ZIO::Codec* codec);

private:
    uint8_t mType;
    uint8_t mSemantic;
    uint8_t mIndex;
    uint8_t mElementSize;
    // Every element size is a multiple of four bytes.
    std::vector<uint32_t> mWords;
};

class VertexData {
public:
    uint32_t vertexCount() const { return mVertexCount; }
    size_t fieldCount() const { return mFields.size(); }
    VertexStream* field(size_t i) { return i < mFields.size() ? mFields[i].get() : nullptr; }
    // The field with semantic position and type Vec3f, or null.
    VertexStream* positionField() { return mPosition; }

    // 0 when made or already there with this type; kIncompatibleField (raised in "draw")
    // when there with another type; 0x80000003 for a type or semantic without a code.
    ZUtils::Result addField(uint8_t type, uint8_t semantic, uint8_t index);
    VertexStream* find(uint8_t semantic, uint8_t index);
    ZUtils::Result removeField(uint8_t semantic, uint8_t index);
    // The new vertex's index; every field grows to the new count.
    uint32_t addVertex();
    void clear();

    // The group "streams" of a mesh's stored form of `version` (0 to 3); `name` closes it.
    ZUtils::Result persist(ZIO::Codec* codec, const char* name, uint32_t version);

private:
    ZUtils::Result readFields(ZIO::Codec* codec, uint32_t count);
    ZUtils::Result codeField(ZIO::Codec* codec, size_t place);

    uint32_t mVertexCount = 0;
    std::vector<std::unique_ptr<VertexStream>> mFields;
    VertexStream* mPosition = nullptr;
};

} // namespace ZScene
