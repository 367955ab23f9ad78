// Version objects: four numbers (major, minor, revision, build) and their dotted
// text. "ZUtils::CSystemVersion" reports the version of the engine's libraries.
//
//     ZUtils::CSystemVersion system;             // the process-wide system version
//     printf("engine %s\n", system->text());     // "2.3.0.249"
//     ZUtils::CVersion needed;                   // a new version object, 0.0.0.0
//     needed->set(2, 1, 0, 0);
//     if (system->compare(needed.get()) < 0) ...  // older than needed
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

class Version : public Unknown {
public:
    Z_INTERFACE(Version, Unknown, "{E8A697D8-3D95-11DB-8F00-000FEAE922AD}");

    // The dotted text ("" when empty), owned by the object.
    virtual const char* text() = 0;
    virtual int major() = 0;
    virtual int minor() = 0;
    virtual int revision() = 0;
    virtual int build() = 0;
    // Stores the four numbers and rebuilds the text ("%d.%d.%d.%d"); 0. The system
    // version refuses with kFailure and changes nothing.
    virtual Result set(int major, int minor, int revision, int build) = 0;
    // Compares major, then minor, revision and build (each as an unsigned 32-bit
    // value) with the other version's: -1 when this one is smaller at the first
    // difference, 1 when greater, 0 when all four are equal.
    virtual int compare(Version* other) = 0;
};

// A new version object (0.0.0.0).
class CVersion : public Ptr<Version> {
public:
    static constexpr UUID kCLSID = UUID::literal("{B3D62F0F-3D96-11DB-8F00-000FEAE922AD}");
    CVersion() : Ptr(kCLSID) {}
};

// The process-wide version of the engine's libraries.
class CSystemVersion : public Ptr<Version> {
public:
    static constexpr UUID kCLSID = UUID::literal("{B3D62F0E-3D96-11DB-8F00-000FEAE922AD}");
    CSystemVersion() : Ptr(kCLSID) {}
};

} // namespace ZUtils
