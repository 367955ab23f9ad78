// The star field and its catalogue. A catalogue (StarFieldData) holds named lists of
// stars with right ascension, declination, magnitude, B-V colour index and parallax.
// The star field (a scene node) turns it once into twelve point batches: stars with a
// parallax above 0.005 milliarcseconds at their place with a luminance (the inverse
// batches), the others by their flux beyond all other geometry (the infinite batches),
// each group cut into six cones around the coordinate axes so that whole batches are
// culled against the view. It also draws one sprite for each far star node.
//
//     HV::CStarFieldData catalogue;
//     catalogue->setListCount(1);
//     catalogue->addStar(0, "32349", 101.28716f, -16.71612f, -1.44f, 0.009f, 379.21f);
//     HV::CStarField field;
//     field->setStarFieldData(catalogue);
//
// How many batches are drawn is the user's batch level (registry "StarBatches" in
// "Halvoran2"): 0 only the star nodes' sprites, 2 adds the inverse batches, 4 all.
#pragma once

#include <stdint.h>

#include "planet/Star.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Model;
class Renderer;
} // namespace ZDraw
namespace ZRender {
class Texture;
}

namespace HV {

class StarFieldData : public ZUtils::Unknown {
public:
    Z_INTERFACE(StarFieldData, ZUtils::Unknown, "{427FA7CC-C3D3-455B-A810-FBE31670E23F}");

    // Resizes the list of lists exactly. 0.
    virtual ZUtils::Result setListCount(uint32_t count) = 0;
    virtual uint32_t getListCount() = 0;
    // Appends a record to the list (which must exist). RA and dec in degrees, plx in
    // milliarcseconds.
    virtual void addStar(uint32_t list, const char* name, float ra, float dec, float mag, float bv, float plx) = 0;
    virtual uint32_t getStarCount(uint32_t list) = 0;
    // The name stays valid while the catalogue lives. kFailure (nothing written) for a
    // record index not below the list's count.
    virtual ZUtils::Result getStar(uint32_t list, uint32_t index, const char** name, float* ra, float* dec, float* mag,
                                   float* bv, float* plx) = 0;
    virtual void setMagnitudeRange(float minimum, float maximum) = 0;
    virtual ZUtils::Result getMagnitudeRange(float* minimum, float* maximum) = 0;
};

class StarField : public ZScene::Node {
public:
    Z_INTERFACE(StarField, ZScene::Node, "{C21854A5-E64F-47C4-930B-8AFBB8143351}");

    // Builds the twelve batches from the catalogue; kFailure without one. A cone
    // without stars leaves its batch as it was (kFailure raised) and the build goes on.
    virtual ZUtils::Result setStarFieldData(StarFieldData* catalogue) = 0;
    // The field draws the star's sprite from now on (a star already drawn is ignored).
    virtual void addStar(Star* star) = 0;
    virtual void removeStar(Star* star) = 0;
    virtual void setDiffuseMap(ZRender::Texture* texture) = 0;
    // With a reference; null when none is set.
    virtual void getDiffuseMap(ZRender::Texture** out) = 0;
    virtual void setStarBrightness(float brightness) = 0;
    virtual float getStarBrightness() = 0;
    virtual void setMaxLuminance(float luminance) = 0;
    virtual float getMaxLuminance() = 0;
    // Stores the level (0, 2 or 4) and writes it to the registry. 0.
    virtual ZUtils::Result setBatchLevel(int32_t level) = 0;
    virtual int32_t getBatchLevel() = 0;
    // The shared unit sphere (50 divisions) of the star surfaces, built for the device
    // at the first request, with a reference.
    virtual ZUtils::Result getSphereModel(ZDraw::Renderer* device, ZDraw::Model** out) = 0;
    // Turns flux times squared distance into luminance.
    virtual float getLuminanceFactor() = 0;
};

class CStar : public ZUtils::Ptr<Star> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9DD57E95-C86D-11DE-8BCB-00044B03032B}");
    CStar() : Ptr(kCLSID) {}
};

class CStarFieldData : public ZUtils::Ptr<StarFieldData> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2DF2F694-0E19-4D62-A3D6-A28DBF9476D0}");
    CStarFieldData() : Ptr(kCLSID) {}
};

class CStarField : public ZUtils::Ptr<StarField> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{26657868-194B-4A47-A266-3C47DE3B7760}");
    CStarField() : Ptr(kCLSID) {}
};

// The registry value of the batch level, in section "Halvoran2".
inline constexpr const char* kStarBatchesValue = "StarBatches";

} // namespace HV
