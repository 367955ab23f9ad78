// The level (class "ZScene::CLevel"): the top container of a streamed scene. It behaves
// like a zone over its own node list (a root first) and keeps a list of member zones,
// each stored as an object of its own. A member zone is loaded on the background work
// queue and joins the level's nodes only while its world box lies within the loading
// radius of one of the scene context's simulation centres; when it leaves that radius
// it is taken out and released:
//
//     level->setLoadingRadius(250.0f);
//     level->addNode(zone);       // a zone becomes a member; other nodes are the level's own
//     ... the frame driver updates the level with the scene context as source ...
//
// A level is never placed inside another container.
#pragma once

#include <stdint.h>

#include "zscene/Zone.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZScene {

class Level : public Zone {
public:
    Z_INTERFACE(Level, Zone, "{FA404953-B578-11D9-97C2-001111249366}");

    virtual float getLoadingRadius() = 0;
    virtual ZUtils::Result setLoadingRadius(float radius) = 0;
    virtual uint32_t getZoneCount() = 0;
    // The member zone with a reference, loaded at once when needed. kInvalidData for an
    // index at or beyond the zone count.
    virtual ZUtils::Result getZone(uint32_t index, Zone** out) = 0;
    // kFailure (outputs untouched) for a zone that lives in no database.
    virtual ZUtils::Result getZoneId(uint32_t index, uint32_t* oid, ZUtils::UUID* databaseId) = 0;
};

class CLevel : public ZUtils::Ptr<Level> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FA404954-B578-11D9-97C2-001111249366}");
    CLevel() : Ptr(kCLSID) {}
};

} // namespace ZScene
