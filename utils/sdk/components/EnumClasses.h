// The enumerator of class factories that the factory manager hands out: factories
// in ascending order of priority, equal priorities in the order they were added.
#pragma once

#include "zutils/ClassFactory.h"
#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZUtils {

class EnumClasses final : public Implement<EnumUnknown> {
public:
    // A new, empty enumerator (count 1), or null when no memory can be had.
    static EnumClasses* create();

    // Inserts the factory after those of lower or equal priority; false when no
    // memory can be had.
    bool add(ClassFactoryExt* factory);

    Result next(uint32_t n, Unknown** out, uint32_t* fetched) override;
    Result skip(uint32_t n) override;
    Result reset() override;
    Result clone(EnumUnknown** out) override;

private:
    Vector<Ptr<ClassFactoryExt>> mItems;
    uint32_t mCursor = 0;
};

} // namespace ZUtils
