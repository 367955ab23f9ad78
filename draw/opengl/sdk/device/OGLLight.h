// The driver's lights and light lists. A light keeps its values, loads them into a
// fixed-function GL light (GL_LIGHT0 + n, a number the device hands out) when its list
// is activated, and computes the light matrices the light states give the shaders. A
// light is also a list holding only itself. Editing the list the device has activated
// deactivates and activates it again, so GL stays in step.
#pragma once

#include <stdint.h>

#include <vector>

#include "GLLightSlots.h"
#include "OGLResource.h"
#include "zdrawstates/LightFields.h"
#include "zdrawstates/LightMatrices.h"
#include "zmath/Matrix.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OGLLight;

class OGLLightList : public LightList {
public:
    Z_INTERFACE(OGLLightList, LightList, "{A16FAE81-035A-11D9-B416-00A0C9302C7B}");
    // Loads and enables every enabled light, in list order.
    virtual void activate() = 0;
    // Turns every enabled light off and gives its GL light back.
    virtual void deactivate() = 0;
    // The light at the index (no reference added), or null.
    virtual OGLLight* getLightObject(uint32_t index) = 0;
    virtual bool containsLight(OGLLight* light) = 0;
};

// The kind of a directional light (the shared kinds are point and spot lights).
inline constexpr uint32_t kGLLightDirectional = 1;

class OGLLight : public LightFields<ZUtils::Implement<Light, OGLLightList>>, public OGLResource {
public:
    OGLLight(OGLDevice* device, uint32_t kind);
    ~OGLLight() override;

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    // A light of the activated list goes on or off in GL at once.
    ZUtils::Result setEnabled(bool enabled) override;
    ZUtils::Result asLightList(LightList** list) override;

    // The list of itself.
    uint32_t getLightCount() override { return 1; }
    ZUtils::Result getLight(uint32_t index, Light** light) override;
    ZUtils::Result addLight(Light*) override { return ZUtils::kNotImplemented; }
    bool removeLight(Light*) override { return false; }
    ZUtils::Result removeAllLights() override { return ZUtils::kSuccess; }
    void activate() override;
    void deactivate() override;
    OGLLight* getLightObject(uint32_t) override { return this; }
    bool containsLight(OGLLight* light) override { return light == this; }

    // The matrix of the request (a LightMatrix; another value gives the identity),
    // brought up to date first.
    Matrix4f getMatrix(uint32_t request);
    int32_t glLight() const { return mSlot.number; }

protected:
    // Values that reach GL load again; placement and cone changes make the light's
    // matrices stale.
    void lightChanged(LightChange change) override;
    // Directions are kept of unit length.
    Vec4f keptDirection(const Vec4f& direction) override;

private:
    void reload();
    // Loads and enables the GL light; turns it off and gives its number back.
    void load();
    void unload();
    bool isInActivatedList();

    LightSlot mSlot;
    LightMatrices mMatrices;
};

class OGLLightListImpl : public ZUtils::Implement<OGLLightList>, public OGLResource {
public:
    explicit OGLLightListImpl(OGLDevice* device);
    ~OGLLightListImpl() override;

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    uint32_t getLightCount() override { return uint32_t(mLights.size()); }
    ZUtils::Result getLight(uint32_t index, Light** light) override;
    // Lights of another driver or device are refused.
    ZUtils::Result addLight(Light* light) override;
    bool removeLight(Light* light) override;
    ZUtils::Result removeAllLights() override;
    void activate() override;
    void deactivate() override;
    OGLLight* getLightObject(uint32_t index) override;
    bool containsLight(OGLLight* light) override;

private:
    bool isActivated();
    // Changes the lights listed; a list that is activated is so again afterwards, with
    // the new lights.
    template <class Change>
    void changeLights(Change change)
    {
        const bool activated = isActivated();
        if (activated)
            deactivate();
        change();
        if (activated)
            activate();
    }

    std::vector<ZUtils::Ptr<OGLLight>> mLights;
};

// The driver's light behind a light interface, or null for a foreign object.
ZUtils::Ptr<OGLLight> ownLight(ZUtils::Unknown* object);

} // namespace ZDraw
