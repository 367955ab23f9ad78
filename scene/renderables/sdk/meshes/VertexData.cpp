// Vertex fields and their stored form inside a mesh's stored object.
#include "zscenerenderables/VertexData.h"

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Holds vertices as separate streams, one per pair of semantic and index, and codes them to and
// from a stored mesh. VertexData owns the streams and the vertex count, and keeps a raw pointer to
// the three-float position stream that has to be updated whenever that stream is added or removed.
// Coding runs from persist through codeField for each stream to persistData for its elements. When
// reading, a stream is checked, created and sized before its elements are coded into it.
ZUtils::LogCategory sDraw("draw");

// One field per (semantic, index): ten semantics of 256 indices each.
constexpr uint32_t kMaxFields = 10 * 256;

// Floats per element of the float-coded types, 0 for the others.
uint32_t floatsPerElement(uint8_t type)
{
    switch (type) {
    case kElementFloat:
        return 1;
    case kElementVec2f:
        return 2;
    case kElementVec3f:
        return 3;
    case kElementVec4f:
        return 4;
    default:
        return 0;
    }
}

// A position field of another type is still stored as a field, but does not become mPosition,
// whose users can thus count on three floats per element.
bool isPositionField(uint8_t type, uint8_t semantic)
{
    return semantic == kSemanticPosition && type == kElementVec3f;
}

// Raises the error and hands back its result, so callers can refuse and return in one statement.
ZUtils::Result refuseStored(const char* what)
{
    return ZUtils::raiseErrorf(ZUtils::kInvalidData, sceneCategory().id(), "Stored vertex field invalid: %s", what);
}

} // namespace

// Zero marks an unknown type, and addField and codeField use it as their validity test. Type 2
// gives 12 bytes; type 7 lies past the table and gives 0.
uint32_t vertexElementSize(uint8_t type)
{
    static constexpr uint8_t kSizes[] = {4, 8, 12, 16, 4, 4, 4};
    return type < sizeof(kSizes) ? kSizes[type] : 0;
}

// The order of the names has to follow the numbers of the semantics, as the value is used directly
// as the position in the table.
const char* vertexSemanticName(uint8_t semantic)
{
    static constexpr const char* kNames[] = {"position", "weight", "index", "normal", "tanget",
                                             "binormal", "color",  "fog",   "depth",  "texture"};
    return semantic < sizeof(kNames) / sizeof(kNames[0]) ? kNames[semantic] : "unknown";
}

// The element size is derived once from the type, so the type has to be checked beforehand; an
// unknown one would give elements of size 0.
VertexStream::VertexStream(uint8_t type, uint8_t semantic, uint8_t index)
    : mType(type), mSemantic(semantic), mIndex(index), mElementSize(static_cast<uint8_t>(vertexElementSize(type)))
{}

// Codes elements only, not their number: when reading, the stream must already have its final
// size.
ZUtils::Result VertexStream::persistData(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("data");
    if (ZUtils::failed(result))
        return result;
    uint32_t count = elementCount();
    // The array holds one entry per component, for example 3 elements of kElementVec3f make 9
    // floats.
    if (uint32_t floats = floatsPerElement(mType)) {
        // Coded through a float array so that the words are read and written as floats.
        std::vector<float> values(static_cast<size_t>(count) * floats);
        memcpy(values.data(), mWords.data(), values.size() * sizeof(float));
        result = codec->codeFloatArray("item", static_cast<uint32_t>(values.size()), values.data());
        // The words are replaced only after a successful read, so a failed one leaves them as they
        // were.
        if (ZUtils::succeeded(result) && codec->isReading())
            memcpy(mWords.data(), values.data(), values.size() * sizeof(float));
    } else if (mType == kElementColor4b) {
        // One 32-bit value per element, coded as a number rather than as raw bytes.
        result = codec->codeUInt32Array("item", count, mWords.data());
    } else {
        // Counts 4 bytes per element, so a new type of another size needs a branch of its own
        // above.
        result = codec->codeData("item", count * 4, mWords.data());
    }
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup("data");
}

ZUtils::Result VertexData::addField(uint8_t type, uint8_t semantic, uint8_t index)
{
    if (vertexElementSize(type) == 0 || semantic > kSemanticTexture)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, sDraw.id(), "Invalid vertex field type %d, semantic %d", type,
                                   semantic);
    if (VertexStream* existing = find(semantic, index)) {
        // Adding a field again with the same type is a harmless repeat; its contents are kept.
        if (existing->type() == type)
            return ZUtils::kSuccess;
        return ZUtils::raiseErrorf(kIncompatibleField, sDraw.id(),
                                   "Field with semantic %d, index %d already exists with incompatible type", semantic,
                                   index);
    }
    auto field = std::make_unique<VertexStream>(type, semantic, index);
    // A field added late gets an element for each vertex already there, so existing vertex numbers
    // are valid in it at once.
    field->resize(mVertexCount);
    // The raw pointer survives growth of mFields, since the vector moves the owning pointers and
    // not the streams.
    if (isPositionField(type, semantic))
        mPosition = field.get();
    mFields.push_back(std::move(field));
    return ZUtils::kSuccess;
}

// At most one field can match, because addField and codeField both look here before they add one.
VertexStream* VertexData::find(uint8_t semantic, uint8_t index)
{
    for (auto& field : mFields)
        if (field->semantic() == semantic && field->index() == index)
            return field.get();
    return nullptr;
}

ZUtils::Result VertexData::removeField(uint8_t semantic, uint8_t index)
{
    for (auto it = mFields.begin(); it != mFields.end(); ++it) {
        if ((*it)->semantic() == semantic && (*it)->index() == index) {
            // Cleared before the erase, which destroys the stream and would leave mPosition
            // dangling.
            if (it->get() == mPosition)
                mPosition = nullptr;
            mFields.erase(it);
            // The erase invalidates the iterator, so the loop must not go on. Removing a field
            // that is not there also succeeds.
            break;
        }
    }
    return ZUtils::kSuccess;
}

uint32_t VertexData::addVertex()
{
    // The old count is the new vertex's index: with 4 vertices it returns 4 and the count becomes
    // 5.
    uint32_t index = mVertexCount++;
    for (auto& field : mFields)
        if (field->elementCount() < mVertexCount)
            field->resize(mVertexCount);
    return index;
}

void VertexData::clear()
{
    mFields.clear();
    mVertexCount = 0;
    mPosition = nullptr;
}

ZUtils::Result VertexData::persist(ZIO::Codec* codec, const char* name, uint32_t version)
{
    // Versions 0 to 3 are taken; within this function they differ only in whether a vertex count
    // is stored.
    if (version > 3)
        return ZIO::refuseStoredVersion();
    bool reading = codec->isReading();
    // Happens before anything is read, so a failed load leaves an empty or partly filled object,
    // not the former contents.
    if (reading)
        clear();
    ZUtils::Result result = codec->beginGroup("streams");
    if (ZUtils::failed(result))
        return result;
    // Below version 2 no count is stored: reading keeps the 0 set by clear, and readFields then
    // takes the number from the first field.
    if (version >= 2) {
        size_t count = mVertexCount;
        if (ZUtils::failed(result = codec->codeSizeT("vertexCount", &count)))
            return result;
        // The range is checked while the value is still a size_t, as the cast to 32 bits could
        // turn a huge count into a small one.
        if (count > kMaxStoredVertices)
            return refuseStored("vertex count out of range");
        mVertexCount = static_cast<uint32_t>(count);
    }
    uint32_t fieldCount = static_cast<uint32_t>(mFields.size());
    if (ZUtils::failed(result = codec->codeUInt32("streamCount", &fieldCount)))
        return result;
    if (reading) {
        // Bounds the loop before it starts; 2560 is the number of distinct pairs there can be.
        if (fieldCount > kMaxFields)
            return refuseStored("field count out of range");
        result = readFields(codec, fieldCount);
    } else {
        // Stops at the first field that fails and leaves that result for the test below.
        for (size_t place = 0; place < mFields.size() && ZUtils::succeeded(result); ++place)
            result = codeField(codec, place);
    }
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup(name);
}

ZUtils::Result VertexData::readFields(ZIO::Codec* codec, uint32_t count)
{
    for (uint32_t place = 0; place < count; ++place) {
        ZUtils::Result result = codeField(codec, place);
        if (ZUtils::failed(result))
            return result;
        // Only the first field can raise the count. With a count of 0 from version 1 and 24
        // elements in the first field it becomes 24; a shorter first field leaves the count alone.
        // A successful codeField has appended the field, so mFields[0] exists.
        if (place == 0 && mFields[0]->elementCount() > mVertexCount) {
            mVertexCount = mFields[0]->elementCount();
            Z_LOG_WARNING("scene", "MeshData vertex count is less than the amount of data, fixing it.");
        }
    }
    return ZUtils::kSuccess;
}

// One function for both directions, so names and order cannot drift apart. When reading, `place`
// is not used and the new field goes to the end of the list.
ZUtils::Result VertexData::codeField(ZIO::Codec* codec, size_t place)
{
    bool reading = codec->isReading();
    ZUtils::Result result = codec->beginGroup("stream");
    if (ZUtils::failed(result))
        return result;
    VertexStream* field = reading ? nullptr : mFields[place].get();
    uint8_t semantic = field ? field->semantic() : 0;
    uint8_t type = field ? field->type() : 0;
    uint8_t index = field ? field->index() : 0;
    // When reading, the stored size is consumed only to stay in step with the stream; the new
    // field takes its size from its type.
    uint8_t elementSize = field ? field->elementSize() : 0;
    if (ZUtils::failed(result = codec->codeUInt8("usage", &semantic)) ||
        ZUtils::failed(result = codec->codeUInt8("type", &type)) ||
        ZUtils::failed(result = codec->codeUInt8("index", &index)) ||
        ZUtils::failed(result = codec->codeUInt8("elementSize", &elementSize)))
        return result;
    uint32_t elementCount = field ? field->elementCount() : 0;
    if (ZUtils::failed(result = codec->codeUInt32("elementCount", &elementCount)))
        return result;
    if (reading) {
        // A type without an element size cannot be sized or coded; a second field of
        // the same semantic and index would break the one-field-per-pair rule.
        if (vertexElementSize(type) == 0 || semantic > kSemanticTexture)
            return refuseStored("unknown type or semantic");
        if (find(semantic, index))
            return refuseStored("duplicate semantic and index");
        // Checked before the resize below, so a damaged count cannot ask for a huge allocation.
        if (elementCount > kMaxStoredVertices)
            return refuseStored("element count out of range");
        auto made = std::make_unique<VertexStream>(type, semantic, index);
        made->resize(elementCount);
        // Taken before the move into mFields; the stream stays at the same address, so `field`
        // remains usable for persistData.
        field = made.get();
        if (isPositionField(type, semantic))
            mPosition = field;
        mFields.push_back(std::move(made));
    }
    // The field is already in the list here, so a failure while reading its elements leaves it
    // there until the next clear.
    if (ZUtils::failed(result = field->persistData(codec)))
        return result;
    return codec->endGroup("stream");
}

} // namespace ZScene
