// Views on the methods of an interface description and on their types.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zreflection/Reflection.h"
#include "zutils/Implement.h"

namespace ZReflection {

class InterfaceImpl;

// A view on one method record; keeps its interface description alive. At most one
// lives per record: the record points at it without a reference and the view clears
// that when it goes.
class MethodImpl final : public ZUtils::Implement<Method> {
public:
    MethodImpl(InterfaceImpl* owner, uint32_t index);
    ~MethodImpl() override;

    // The record, or null when the description no longer holds it.
    MethodRecord* record();
    // The type record at the path (the parameters entry, then entries of nested
    // function types), or null.
    TypeRecord* typeAt(const std::vector<uint32_t>& path);
    // A new type view with a reference, or null.
    Type* typeView(std::vector<uint32_t> path);
    // Marks the description modified; the next call prepares its bridge again.
    void markModified();

    const char* getName() override;
    const char* getSignature() override;
    const char* getDescription() override;
    uint32_t getFlags() override;
    ZUtils::Result getInterface(Interface** out) override;
    ZUtils::Result getReturnType(Type** out) override;
    uint32_t getArgumentCount() override;
    ZUtils::Result getArgument(uint32_t index, const char** name, Type** out) override;
    ZUtils::Result addArgument(const char* name, Type** out) override;
    ZUtils::Result invoke(void* object, void** arguments, void* result) override;

private:
    InterfaceImpl* mOwner; // one reference
    uint32_t mIndex;
    // The call bridge as prepared for the description and the interface's virtual
    // table offset of the last call; dropped when the description changes.
    ZUtils::Ptr<PlatformInvoke> mBridge;
    uint32_t mBridgeOffset = 0;
    std::string mSignature;
};

// A view on one type record of a method; keeps the method view alive.
class TypeImpl final : public ZUtils::Implement<Type> {
public:
    TypeImpl(MethodImpl* method, std::vector<uint32_t> path);

    uint32_t getKind() override;
    ZUtils::Result setKind(uint32_t kind) override;
    uint32_t getFlags() override;
    ZUtils::Result setFlags(uint32_t flags) override;
    ZUtils::Result getReturnType(Type** out) override;
    uint32_t getArgumentCount() override;
    ZUtils::Result getArgument(uint32_t index, const char** name, Type** out) override;
    ZUtils::Result addArgument(const char* name, Type** out) override;
    uint32_t getPointerCount() override;
    ZUtils::Result setPointerCount(uint32_t count) override;
    uint32_t getArraySize() override;
    ZUtils::Result setArraySize(uint32_t size) override;
    uint32_t getSize() override;
    ZUtils::Result getInterface(Interface** out) override;
    ZUtils::Result setInterface(Interface* description) override;
    const char* getTypeName() override;
    ZUtils::Result setTypeName(const char* name) override;
    const char* getExtraInfo() override;
    ZUtils::Result setExtraInfo(const char* text) override;

private:
    TypeRecord* record() { return mMethod->typeAt(mPath); }
    // Applies `change` to the record and marks the method modified; out of range when
    // the record is gone.
    template <class Change>
    ZUtils::Result changeRecord(Change change);
    std::vector<uint32_t> childPath(uint32_t entry) const;

    ZUtils::Ptr<MethodImpl> mMethod;
    std::vector<uint32_t> mPath;
};

} // namespace ZReflection
