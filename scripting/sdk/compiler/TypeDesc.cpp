/*
 * Builds ranged ints, compares types and merges them into unions. mergeUnion asks sameType whether
 * a member is already there, so what sameType calls equal decides how far a union grows. Both
 * recurse through sub-types, and mergeUnion changes its target in place. Nothing here keeps state
 * between calls.
 */
#include "compiler/TypeDesc.h"

namespace ZScripting {

TypeDesc TypeDesc::intRange(int32_t minimum, int32_t maximum)
{
    TypeDesc type(kIntType);
    // The bounds are kept as the codes of two sub-types, so these must not be read as types. A
    // minimum of -1 is stored as 4294967295 and minimum() casts it back.
    type.subTypes.emplace_back(static_cast<uint32_t>(minimum));
    type.subTypes.emplace_back(static_cast<uint32_t>(maximum));
    return type;
}

namespace {

// Every sub-type of `a` matches a distinct equal sub-type of `b` (order ignored).
bool sameUnordered(const std::vector<TypeDesc>& a, const std::vector<TypeDesc>& b)
{
    // Stops one element of b from answering for two of a: (int, int) against (int, string) fails
    // at the second int. The caller has already compared the sizes.
    std::vector<bool> used(b.size(), false);
    for (const TypeDesc& item : a) {
        bool found = false;
        for (size_t i = 0; i < b.size() && !found; ++i) {
            if (!used[i] && sameType(item, b[i])) {
                used[i] = true;
                found = true;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace

bool sameType(const TypeDesc& a, const TypeDesc& b)
{
    if (a.code != b.code || a.subTypes.size() != b.subTypes.size()) {
        return false;
    }
    switch (a.code) {
    case kFunctionType:
        for (size_t i = 0; i < a.subTypes.size(); ++i) {
            if (!sameType(a.subTypes[i], b.subTypes[i])) {
                return false;
            }
        }
        return true;
    case kArrayType:
    case kMappingType:
    case kMultisetType:
        return sameUnordered(a.subTypes, b.subTypes);
    case kIntType:
        return !a.hasRange() && !b.hasRange();
    default:
        return true;
    }
}

void mergeUnion(TypeDesc& target, const TypeDesc& type)
{
    if (target.code == kMixedType) {
        return;
    }
    if (type.code == kUnionType) {
        // Copied first, because type may be the target itself or lie inside it, and the loop
        // changes the target.
        const std::vector<TypeDesc> members = type.subTypes;
        for (const TypeDesc& member : members) {
            mergeUnion(target, member);
        }
        return;
    }
    if (type.code == kMixedType) {
        target.code = kMixedType;
        target.subTypes.clear();
        return;
    }
    if (target.code == kUnionType) {
        for (const TypeDesc& member : target.subTypes) {
            if (sameType(member, type)) {
                return;
            }
        }
        target.subTypes.push_back(type);
        return;
    }
    if (sameType(target, type)) {
        return;
    }
    TypeDesc former = target;
    target = TypeDesc(kUnionType);
    target.subTypes.push_back(std::move(former));
    target.subTypes.push_back(type);
}

// An empty union has no void member and so counts as a value type.
bool isValueType(const TypeDesc& type)
{
    if (type.code == kUnionType) {
        for (const TypeDesc& member : type.subTypes) {
            if (!isValueType(member)) {
                return false;
            }
        }
        return true;
    }
    return type.code != kVoidType;
}

} // namespace ZScripting
