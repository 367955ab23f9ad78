// "ZScripting::CValue": a value cell, the pair (type object, data word). The type object
// alone acquires and releases the data word; the cell only holds the pair. The stock int
// and float types keep their payload in the cell itself: the data word then points
// into the cell, and nothing is allocated for a number.
#pragma once

#include <typeinfo>

#include "CellPool.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kValueClassId = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");

// The cell keeps its own count (see addRef) rather than Implement's atomic one, which
// would make every cell a word longer.
class ValueImpl final : public ZUtils::Interfaces<Value>, public ZUtils::ComponentMemory {
public:
    // A null cell of the running binding.
    ValueImpl();
    // A cell of the int type holding `value` in its payload, as the stock int type's
    // copy leaves one.
    explicit ValueImpl(int32_t value);
    // Only the cell's own release deletes it (the interfaces have no virtual destructor).
    ~ValueImpl();

    // Cells come from the script thread's pool (see CellPool). The sanitizer builds give
    // each cell its own block of the process allocator, so that a cell used after its
    // release or never released is reported.
    static void* operator new(size_t size, ZUtils::Allocator* allocator) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, ZUtils::Allocator* allocator) noexcept;

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        void* found = _queryInterface(id);
        *out = found;
        if (!found)
            return ZUtils::kNoInterface;
        addRef();
        return ZUtils::kSuccess;
    }
    // Values live on the thread of the cooperative tasks that run scripts (as the type
    // objects' tables do): the count needs no atomic operations.
    uint32_t addRef() override { return ++mReferences; }
    uint32_t release() override
    {
        const uint32_t count = --mReferences;
        if (count == 0)
            delete this;
        return count;
    }
    // How many references the cell has.
    uint32_t references() const { return mReferences; }

    ZUtils::Result getClass(Class** out) override;
    ZUtils::Result setNull() override;
    int32_t toInt() override;
    ZUtils::Result set(Class* type, DataWord data) override;
    // Makes the cell hold the type and data word of `source`, as set does (Value::assign
    // between two cells of ours).
    ZUtils::Result copy(ValueImpl* source);
    ZUtils::Result setString(const char* text) override;
    ZUtils::Result setFloat(float value) override;
    ZUtils::Result setInt(int32_t value) override;
    float toFloat() override;
    const char* toString() override;
    DataWord getData() override { return mData; }
    void setData(DataWord data) override { mData = data; }

    // The room for a number payload inside the cell (see above).
    DataWord payloadAddress() { return reinterpret_cast<DataWord>(&mPayload); }
    // Whether `data` is the payload room of `value`'s own cell.
    static bool holdsInline(Value* value, DataWord data)
    {
        ValueImpl* cell = of(value);
        return cell && data == cell->payloadAddress();
    }

    // The int a cell of the stock int type holds, where its data word points (into the
    // cell itself but for data words set from outside), and its replacement.
    int32_t intPayload() const { return *reinterpret_cast<const int32_t*>(mData); }
    void setIntPayload(int32_t value) { *reinterpret_cast<int32_t*>(mData) = value; }

    // The type character of the cell's type object.
    int32_t typeChar();
    Class* type() const { return mType; }

    // The cell behind a value of this implementation, else null.
    static ValueImpl* of(Value* value)
    {
        return value && typeid(*value) == typeid(ValueImpl) ? static_cast<ValueImpl*>(value) : nullptr;
    }
    // The type object of any value, not counted: it lives while the value keeps it.
    static Class* typeOf(Value* value)
    {
        ValueImpl* cell = of(value);
        return cell ? cell->mType : typeOfOther(value);
    }
    // The type object of any value, counted: for a call on the value during which the
    // value may take another type.
    static ZUtils::Ptr<Class> heldTypeOf(Value* value);

private:
    static Class* typeOfOther(Value* value);
    // set, told whether the pair is copied from another value of the type (which then
    // holds the data word already).
    ZUtils::Result setPair(Class* type, DataWord data, bool copied);

    // The count and the payload share the word after the interface table.
    uint32_t mReferences = 1;
    union {
        int32_t i;
        float f;
    } mPayload = {0};
    Class* mType; // counted
    DataWord mData;
};

static_assert(sizeof(ValueImpl) <= CellPool::kBlockSize && alignof(ValueImpl) <= CellPool::kBlockAlignment);

} // namespace ZScripting
