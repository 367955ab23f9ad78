// "ZReflection::InterfaceImpl": the stored description of one interface.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "DescribedSpace.h"
#include "zio/StoredVersion.h"

namespace ZReflection {

class InterfaceImpl final : public DescribedSpace<Interface> {
public:
    static constexpr uint32_t kVersion = 4;
    static constexpr uint32_t kFlagHasIID = 1;

    explicit InterfaceImpl(ZUtils::Unknown* outer) : DescribedSpace(outer) {}
    ~InterfaceImpl() override;

    // Sets what the reflection gives a new description: its full name, description,
    // interface id (null: none) and the table entries in front of its own methods.
    void define(const char* fullName, const char* description, const ZUtils::UUID* iid, uint32_t virtualTableOffset);

    // The method record at the index, or null.
    MethodRecord* methodRecord(uint32_t index) { return index < mMethods.size() ? &mMethods[index] : nullptr; }
    // Interface (getFullName also serves Space; the description and constants: DescribedSpace)
    const char* getName() override;
    const char* getFullName() override { return mFullName.c_str(); }
    ZUtils::Result getIID(ZUtils::UUID& out) override;
    uint32_t getMethodCount() override { return static_cast<uint32_t>(mMethods.size()); }
    ZUtils::Result getMethods(const char* name, uint32_t argumentCount, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getMethods(const char* name, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getMethods(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getMethod(const char* name, uint32_t overload, Method** out) override;
    ZUtils::Result getMethod(const char* name, Method** out) override { return getMethod(name, 0, out); }
    ZUtils::Result addMethod(const char* name, const char* description, uint32_t flags, Method** out) override;
    uint32_t getParentCount() override { return static_cast<uint32_t>(mParents.size()); }
    ZUtils::Result getParents(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addParent(Interface* parent) override;
    uint32_t getVirtualTableOffset() override { return mVirtualTableOffset; }

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CInterface::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    // The record's view with a reference for the caller (made when it has none).
    Method* methodView(uint32_t index);
    // The views of the records that pass the test, in record order.
    template <class Test>
    ZUtils::Result collectMethods(Test test, ZUtils::UnknownCollector** out, bool failWhenNone);
    void renumber();

    uint32_t mFlags = 0;
    ZUtils::UUID mIID{};
    uint32_t mVirtualTableOffset = 0;
    std::vector<ZStore::Ref<Interface>> mParents;
    std::vector<MethodRecord> mMethods;
};

} // namespace ZReflection
