// The dinosaurs: creatures that herd, hunt and walk over the planet on their own.
//
// - HV::BinManager ("HV::CBinManager", a singleton): a spatial index of the ground
//   plane in square bins of 1000 units; each dinosaur registers in the bin of its
//   position and asks for the objects in the bins around it.
// - HV::DinosaurAssets ("HV::CDinosaurAssets"): a stored body model (a named scene
//   node) with the animation links stored beside it, found by the name of the body
//   followed by "-assets".
// - HV::Dinosaur ("HV::CDinosaur"; the interface is in navigator/Dinosaur.h, as the
//   navigator pauses them): the creature, a stored container node with its own
//   transform:
//
//     ZUtils::Ptr<HV::Dinosaur> dino(HV::CDinosaur::kCLSID);
//     dino->setBody("gastonia_1");      // species and body assets
//     zone->addNode(dino.query<ZScene::Node>());   // activation builds the body
//     dino->pause(); ... dino->resume();
#pragma once

#include <stdint.h>

#include "navigator/Dinosaur.h"
#include "planet/FixedSymbols.h"
#include "zmath/Vector.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"
#include "zutils/Vector.h"

namespace ZAnimation {
class AnimationSetLink;
}

namespace HV {

// The application's symbols of the dinosaurs' attributes.
inline constexpr uint32_t kAttrWalkAnimationSpeed = 0x100002E;
inline constexpr uint32_t kAttrRunAnimationSpeed = 0x100002F;
inline constexpr uint32_t kAttrSpeedMax = 0x1000030;
inline constexpr uint32_t kAttrSpeedAmbleLimit = 0x1000031;
inline constexpr uint32_t kAttrDinoState = 0x1000032;
inline constexpr uint32_t kAttrCurrentEntry = 0x1000033;
inline constexpr uint32_t kAttrDinoType = 0x1000034;
inline constexpr uint32_t kAttrShowFootsteps = 0x1000035;
inline constexpr uint32_t kAttrSimulating = 0x1000036;
inline constexpr uint32_t kAttrMoving = 0x1000037;
inline constexpr uint32_t kAttrSpeed = 0x1000038;
inline constexpr uint32_t kAttrWalkTurnBlend = 0x1000039;
inline constexpr uint32_t kAttrRunTurnBlend = 0x100003A;
inline constexpr uint32_t kAttrTurnRate = 0x100003B;
inline constexpr uint32_t kAttrAcceleration = 0x100003C;
inline constexpr uint32_t kAttrDeceleration = 0x100003D;
inline constexpr uint32_t kAttrBodyScale = 0x100003E;
inline constexpr uint32_t kAttrHeading = 0x100013D;
// The radius of the home a dinosaur keeps to: a circle around its pen's centre (the
// origin of its parent's space) in place of the built-in pen; 0 (the default) keeps
// the built-in pen. Stored by binding a stored attribute (ZShell::CAttribute) to it,
// as a fixed symbol of the application.
inline constexpr uint32_t kAttrHomeRadius = kDinosaurHomeRadiusAttribute;

// Species (dinoType) and behaviour states (dinoState).
inline constexpr uint32_t kGastonia = 0;
inline constexpr uint32_t kAcrocanth = 1;
inline constexpr uint32_t kMoving = 0;
inline constexpr uint32_t kResting = 1;

class BinManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(BinManager, ZUtils::Unknown, "{7CC60ACF-D0B3-11DC-98B3-00FFF469CF58}");

    // The bin index of a position: row trunc((z + 90000) / 1000) times 60 plus column
    // trunc((x + 30000) / 1000); positions off the grid are not clamped.
    virtual int32_t getBin(const ZMath::Vec3<float>* position) = 0;
    // Appends the object (no reference is kept) to the bin.
    virtual ZUtils::Result addToBin(ZUtils::Unknown* object, int32_t bin) = 0;
    // Removes the first occurrence of the object; kFailure when the bin does not hold it.
    virtual ZUtils::Result removeFromBin(ZUtils::Unknown* object, int32_t bin) = 0;
    // Every object of the bins that the square of half-side `radius` around the
    // position touches, in a new collector (not filtered by distance).
    virtual ZUtils::Result query(const ZMath::Vec3<float>* position, float radius, ZUtils::UnknownCollector** out) = 0;
};

struct CBinManager {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8396463F-D0B3-11DC-98B3-00FFF469CF58}");
};

class DinosaurAssets : public ZUtils::Unknown {
public:
    Z_INTERFACE(DinosaurAssets, ZUtils::Unknown, "{0AF01ADF-8063-11DB-8F56-0003C923BD89}");

    // Takes the node of that name from the open databases and appends every animation
    // set link stored in its database; kFailure when no node has that name.
    virtual ZUtils::Result setBodyNode(const char* name) = 0;
    // The body node, without a reference added.
    virtual ZUtils::Unknown* getBodyNode() = 0;
    virtual ZUtils::Vector<ZUtils::Ptr<ZAnimation::AnimationSetLink>>* getAnimationLinks() = 0;
};

struct CDinosaurAssets {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0AF01AE0-8063-11DB-8F56-0003C923BD89}");
};

struct CDinosaur {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B5C24B9B-27A2-11DB-B10F-00508DF77C37}");
};

} // namespace HV
