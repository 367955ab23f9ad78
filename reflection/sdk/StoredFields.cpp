#include "StoredFields.h"

#include "zio/StoredText.h"

namespace ZReflection {

namespace {

// Kinds of streams of version 2 and below that became kind 9 with a value-type name.
const char* oldValueTypeName(uint32_t storedKind)
{
    static const char* const kNames[] = {"ZUtils::Time",   "ZUtils::UUID",    "ZMath::Box2f", "ZMath::Box3f",
                                         "ZMath::Color4b", "ZMath::Matrix4f", "ZMath::Rayf",  "ZMath::Quat4f",
                                         "ZMath::Vec2ui",  "ZMath::Vec2f",    "ZMath::Vec3f", "ZMath::Vec4f",
                                         "ZMath::Vec4b"};
    if (storedKind < 9 || storedKind > 21)
        return nullptr;
    return kNames[storedKind - 9];
}

constexpr uint32_t kOldInterfaceKind = 22;
constexpr uint32_t kOldFunctionKind = 23;

ZUtils::Result codeSize32(ZIO::Codec* codec, const char* name, uint32_t& value)
{
    size_t size = value;
    ZUtils::Result result = codec->codeSizeT(name, &size);
    if (ZUtils::succeeded(result) && codec->isReading())
        value = static_cast<uint32_t>(size);
    return result;
}

ZUtils::Result codeParameters(ZIO::Codec* codec, std::vector<TypeRecord>& parameters, uint32_t version, uint32_t depth)
{
    if (codec->isReading() && depth >= kMaxTypeNesting)
        return ZUtils::kInvalidData;
    return codeVector(codec, "parameters", parameters,
                      [&](TypeRecord& type) { return codeTypeRecord(codec, type, version, depth + 1); });
}

// The fields of a type record inside its group; the first failure ends them.
ZUtils::Result codeTypeFields(ZIO::Codec* codec, TypeRecord& type, uint32_t version, uint32_t depth)
{
    const bool reading = codec->isReading();
    ZUtils::Result result = codeText(codec, "name", type.name);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("kind", &type.kind);
    if (ZUtils::succeeded(result))
        result = codeSize32(codec, "pointerCount", type.pointerCount);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("flags", &type.flags);
    if (ZUtils::succeeded(result))
        result = codeText(codec, "typeName", type.typeName);
    if (ZUtils::succeeded(result) && version >= 4)
        result = codeText(codec, "extraInfo", type.extraInfo);
    if (ZUtils::succeeded(result) && (type.flags & kTypeArray))
        result = codeSize32(codec, "arraySize", type.arraySize);
    if (ZUtils::failed(result))
        return result;

    if (version >= 3) {
        if (type.kind == kKindNamed)
            return type.interface.code(codec, "interface");
        if (type.kind == kKindFunction)
            return codeParameters(codec, type.parameters, version, depth);
        return ZUtils::kSuccess;
    }
    if (!reading)
        return ZUtils::kSuccess;
    if (type.kind == kOldInterfaceKind) {
        type.kind = kKindNamed;
        return type.interface.code(codec, "interface");
    }
    if (type.kind == kOldFunctionKind) {
        type.kind = kKindFunction;
        return codeParameters(codec, type.parameters, version, depth);
    }
    if (const char* name = oldValueTypeName(type.kind)) {
        type.kind = kKindNamed;
        type.typeName = name;
    }
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result codeText(ZIO::Codec* codec, const char* name, std::string& text)
{
    // A text that fails to read is left empty.
    if (codec->isReading())
        text.clear();
    return ZIO::codeTextGroup(codec, name, text);
}

ZUtils::Result codeTypeRecord(ZIO::Codec* codec, TypeRecord& type, uint32_t version, uint32_t depth)
{
    if (ZUtils::failed(codec->beginGroup("element")))
        return codec->isReading() ? ZUtils::kInvalidData : ZUtils::kSuccess;
    codeTypeFields(codec, type, version, depth);
    codec->endGroup("element");
    return ZUtils::kSuccess;
}

ZUtils::Result codeMethodRecord(ZIO::Codec* codec, MethodRecord& method, uint32_t version)
{
    ZUtils::Result result = codeText(codec, "name", method.name);
    if (ZUtils::succeeded(result))
        result = codeText(codec, "description", method.description);
    if (ZUtils::succeeded(result)) {
        if (version >= 2)
            result = codec->codeUInt32("flags", &method.flags);
        else if (codec->isReading())
            method.flags = 0;
    }
    if (ZUtils::succeeded(result))
        result = codeParameters(codec, method.parameters, version, 0);
    if (ZUtils::succeeded(result))
        result = codeSize32(codec, "msvcVTableIndex", method.msvcVTableIndex);
    return result;
}

ZUtils::Result codeConstantRecord(ZIO::Codec* codec, ConstantRecord& constant, uint32_t version)
{
    ZUtils::Result result = codeText(codec, "name", constant.name);
    if (ZUtils::succeeded(result))
        result = codeText(codec, "description", constant.description);
    if (ZUtils::succeeded(result)) {
        uint32_t bits = static_cast<uint32_t>(constant.value);
        result = codeSize32(codec, "value", bits);
        if (ZUtils::succeeded(result))
            constant.value = static_cast<int32_t>(bits);
    }
    if (ZUtils::succeeded(result) && version >= 4)
        result = codeText(codec, "enumName", constant.enumName);
    return result;
}

} // namespace ZReflection
