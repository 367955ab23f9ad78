// The zone (class "ZScene::CZone"): the container the frame driver updates. It updates
// only the nodes that asked for it, in dependency order, at most once per frame, and
// sleeps while its position lies outside the simulation radius of every simulation
// centre. It draws its nodes through a render list culled with the view
// (ZRender::Renderable), answers rays with the nearest or first node hit
// (ZScene::Intersectable), tells pairs of its nodes when their boxes start and stop
// overlapping, offers attributes of its nodes as its own (ZShell::AttributeBinding) and
// registers the nodes on its propagate list (addListener) with its outer container.
#pragma once

#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZShell {
class Attribute;
}

namespace ZScene {

class RenderList;

inline constexpr uint32_t kAttrSimulationRadius = 0x30018;

class Zone : public Container {
public:
    Z_INTERFACE(Zone, Container, "{2B92464B-3A19-44CF-BE9A-6C89D17791F6}");

    virtual float getSimulationRadius() = 0;
    virtual ZUtils::Result setSimulationRadius(float radius) = 0;
    // Stores the attribute under its id (replacing an entry of that id).
    virtual ZUtils::Result addKeyedEntry(ZShell::Attribute* attribute) = 0;
    virtual ZUtils::Result removeKeyedEntry(uint32_t id) = 0;
    virtual ZUtils::Result setRenderList(RenderList* list) = 0;
    virtual ZUtils::Result getRenderList(RenderList** out) = 0;
};

class CZone : public ZUtils::Ptr<Zone> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FF3E41C8-B964-49A4-A5B9-1CF319CD1174}");
    CZone() : Ptr(kCLSID) {}
};

} // namespace ZScene
