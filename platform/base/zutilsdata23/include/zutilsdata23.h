// Process-wide pointer slots shared by every copy of the foundation in a process.
// A slot holds exactly what its setter last stored and is null before that; the
// records behind the pointers belong to the foundation, which never frees them.
#pragma once

#define ZUTILSDATA23_API __attribute__((visibility("default")))

namespace ZUtils {

class Allocator;
struct FactoryManagerData;
struct DpfData;
struct ResultData;

ZUTILSDATA23_API Allocator* allocatorData();
ZUTILSDATA23_API void setAllocatorData(Allocator* allocator);

ZUTILSDATA23_API Allocator* internalAllocator();
ZUTILSDATA23_API void setInternalAllocatorData(Allocator* allocator);

ZUTILSDATA23_API FactoryManagerData* factManData();
ZUTILSDATA23_API void setFactManData(FactoryManagerData* data);

ZUTILSDATA23_API DpfData* dpfData();
ZUTILSDATA23_API void setDpfData(DpfData* data);

ZUTILSDATA23_API ResultData* resultData();
ZUTILSDATA23_API void setResultData(ResultData* data);

} // namespace ZUtils
