// The orbiter: the one scene node that moves the sky bodies. On every scene update it
// reads the show's date; whenever the date has changed it places each registered
// orbit's transform at the orbit's position and turns each registered orientation's
// transform to the orientation's quaternion, in the order they were registered, and
// samples one revolution of each registered hoop's orbit into the hoop's points.
//
//     ZUtils::Ptr<HV::Orbiter> orbiter(HV::COrbiter::kCLSID);   // the singleton
//     orbiter->addOrbit(earthOrbit);
//     orbiter->addOrientation(earthOrientation);
//     zone->addNode(orbiter, ...);
//
// The simple orbit is a circle of a radius about its transform's parent, run once per
// period from +X towards -Z. The sub-solar orbit is the Sun's place seen from the Earth
// in the Earth's own frame (+Y its north pole, longitude 0 towards -Z, east towards
// +X): at a distance above the point where the Sun stands overhead at the date.
#pragma once

#include "orbit/HoopMarkup.h"
#include "orbit/Orbit.h"
#include "orbit/OrbitOrientation.h"
#include "zscene/Node.h"

namespace HV {

class Orbiter : public ZScene::Node {
public:
    Z_INTERFACE(Orbiter, ZScene::Node, "{2ED0C712-CFF2-11DB-8CE2-00146CE2681C}");

    // kFailure for none; the same orbit may be added twice.
    virtual ZUtils::Result addOrbit(Orbit* orbit) = 0;
    virtual ZUtils::Result addOrientation(OrbitOrientation* orientation) = 0;
    // Registers the hoop with the orbit unless the hoop is registered already (it then
    // keeps its orbit), and fills the hoop from the given orbit at once.
    virtual ZUtils::Result addHoop(HoopData* hoop, Orbit* orbit) = 0;
};

struct COrbiter {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2F459A4C-CFF2-11DB-8CE2-00146CE2681C}");
};

class SimpleOrbit : public Orbit {
public:
    Z_INTERFACE(SimpleOrbit, Orbit, "{67DDB510-2080-11DF-8400-00044B03032B}");

    // Metres.
    virtual ZUtils::Result setRadius(float radius) = 0;
    // Years.
    virtual ZUtils::Result setPeriod(float years) = 0;
};

class SubSolarOrbit : public Orbit {
public:
    Z_INTERFACE(SubSolarOrbit, Orbit, "{4B4CAC65-CEB0-4D55-99D0-21CE22470E6D}");

    // Metres from the Earth's centre.
    virtual ZUtils::Result setDistance(float distance) = 0;
    virtual float getDistance() = 0;
};

// An orbit drawn as a ring: a markup whose hoop data, drawn by the hoop drawer and
// invisible until faded in, the orbiter fills with eight points of one revolution
// starting at the show's date.
class OrbitHoop : public Markup {
public:
    Z_INTERFACE(OrbitHoop, Markup, "{23A3B26E-1F17-11DF-8400-00044B03032B}");

    // None changes nothing. The points lie in the frame of the orbit transform's parent.
    virtual ZUtils::Result setOrbit(Orbit* orbit) = 0;
};

struct COrbitHoop {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2AE80C6E-1F17-11DF-8400-00044B03032B}");
};

struct CSimpleOrbit {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{BB0E8D40-2080-11DF-8400-00044B03032B}");
};

struct CSubSolarOrbit {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B2D22F50-5D5A-4005-91D7-16E97F4B9B25}");
};

} // namespace HV
