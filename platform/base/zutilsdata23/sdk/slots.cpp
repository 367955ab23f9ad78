#include "zutilsdata23.h"

namespace ZUtils {

namespace {
Allocator* theAllocatorSlot = nullptr;
Allocator* theInternalAllocatorSlot = nullptr;
FactoryManagerData* theFactoryManagerSlot = nullptr;
DpfData* theLogSlot = nullptr;
ResultData* theResultSlot = nullptr;
} // namespace

Allocator* allocatorData()
{
    return theAllocatorSlot;
}
void setAllocatorData(Allocator* allocator)
{
    theAllocatorSlot = allocator;
}

Allocator* internalAllocator()
{
    return theInternalAllocatorSlot;
}
void setInternalAllocatorData(Allocator* allocator)
{
    theInternalAllocatorSlot = allocator;
}

FactoryManagerData* factManData()
{
    return theFactoryManagerSlot;
}
void setFactManData(FactoryManagerData* data)
{
    theFactoryManagerSlot = data;
}

DpfData* dpfData()
{
    return theLogSlot;
}
void setDpfData(DpfData* data)
{
    theLogSlot = data;
}

ResultData* resultData()
{
    return theResultSlot;
}
void setResultData(ResultData* data)
{
    theResultSlot = data;
}

} // namespace ZUtils
