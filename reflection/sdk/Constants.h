// Constant views and the constant records of an interface or namespace.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zreflection/Reflection.h"
#include "zutils/Implement.h"

namespace ZReflection {

// A view on one constant record of its owner. At most one lives per record: the
// record points at it without a reference and the view clears that when it goes.
class ConstantImpl final : public ZUtils::Implement<Constant> {
public:
    ConstantImpl(Space* owner, uint32_t index);
    ~ConstantImpl() override;

    const char* getName() override;
    const char* getFullName() override;
    const char* getDescription() override;
    const char* getEnumName() override;
    int32_t getValue() override;

private:
    ConstantRecord* record() { return mOwner->getConstantRecord(mIndex); }

    ZUtils::Ptr<Space> mOwner;
    uint32_t mIndex;
    std::string mFullName;
};

// The constants of a description, with the operations interfaces and namespaces
// share. `owner` is the description that holds the table.
class ConstantTable {
public:
    std::vector<ConstantRecord>& records() { return mRecords; }
    uint32_t count() const { return static_cast<uint32_t>(mRecords.size()); }
    ConstantRecord* at(uint32_t index) { return index < mRecords.size() ? &mRecords[index] : nullptr; }

    ZUtils::Result getConstants(Space* owner, ZUtils::UnknownCollector** out);
    ZUtils::Result getConstant(Space* owner, const char* name, Constant** out);
    // Appends a record; the caller marks the owner modified.
    ZUtils::Result addConstant(Space* owner, const char* name, const char* description, const char* enumName,
                               int32_t value, Constant** out);
    // After reading: each record's index is its position and it has no view.
    void renumber();

private:
    // The record's view with a reference for the caller (made when it has none).
    Constant* view(Space* owner, uint32_t index);

    std::vector<ConstantRecord> mRecords;
};

} // namespace ZReflection
