// What content asks of attract mode, the documentaries and the menu system: the shots
// and documentaries found by name, the shot selector, the attract data, the
// documentary manager and whether the menu is visible (ui/HalvoranUI.h). They are made by
// class id and installed by those libraries.
#pragma once

#include "navigator/AttractShots.h"
#include "navigator/Clickables.h"
#include "navigator/Documentary.h"
#include "uihelp/HalvoranUI.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace HV {

class AttractData : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttractData, ZUtils::Unknown, "{F07EBBD2-7972-11DB-8C00-000CF1FF8D88}");
    // kFailure when the shot is listed already.
    virtual ZUtils::Result addShot(AttractShot* shot) = 0;
    // kFailure when the shot is not listed.
    virtual ZUtils::Result removeShot(AttractShot* shot) = 0;

    virtual uint32_t getCount() { return 0; }
    // A random index below the count (0 when empty).
    virtual uint32_t getRandomIndex() { return 0; }
    // The shot with a reference; kInvalidData for an index not below the count.
    virtual ZUtils::Result getShot(uint32_t, AttractShot**) { return ZUtils::kNotImplemented; }
};

class DocumentaryManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(DocumentaryManager, ZUtils::Unknown, "{C3E8352A-EA43-11DD-AC81-00FF0F6F5C16}");
    // kFailure when the documentary is present already.
    virtual ZUtils::Result addDocumentary(Documentary* documentary) = 0;
    // kFailure when it is not present.
    virtual ZUtils::Result removeDocumentary(Documentary* documentary) = 0;

    // Entries keep their index: a removed documentary leaves its entry empty.
    virtual uint32_t getCount() { return 0; }
    // The entry with a reference (null when emptied); kInvalidData past the count.
    virtual ZUtils::Result getDocumentary(uint32_t, Documentary**) { return ZUtils::kNotImplemented; }
};

inline constexpr ZUtils::UUID kAttractDataClass = ZUtils::UUID::literal("{F748D0F5-7972-11DB-8C00-000CF1FF8D88}");
inline constexpr ZUtils::UUID kDocumentaryManagerClass =
    ZUtils::UUID::literal("{338CAEBA-EA44-11DD-AC81-00FF0F6F5C16}");

} // namespace HV
