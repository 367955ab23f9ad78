// The shadow-cast sets of the render extensions as the planet library uses them: sets
// stored by name in the databases ("ShadowCastSet/" + a planet's name) and the one
// manager that the planet manager creates and hands out.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class ShadowCastSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShadowCastSet, ZUtils::Unknown, "{81FCFCA8-D482-11DF-A76F-90FBA6984601}");
};

class ShadowCastSetManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShadowCastSetManager, ZUtils::Unknown, "{49EB5955-D5DB-11DF-A76F-90FBA6984601}");

    // kFailure when the set is present already.
    virtual ZUtils::Result addSet(ShadowCastSet* set) = 0;
    // kFailure when the set is absent.
    virtual ZUtils::Result removeSet(ShadowCastSet* set) = 0;
};

inline constexpr ZUtils::UUID kShadowCastSetManagerClass =
    ZUtils::UUID::literal("{49EB5956-D5DB-11DF-A76F-90FBA6984601}");

} // namespace HV
