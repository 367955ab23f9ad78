// What the sky bodies drawn close up as a render planet's animated surface share (the
// star, the jovian): the render planet, the two noise textures the surface shaders
// read, and the setter of a stored value that marks the body modified when the value
// changes. A body class derives from it over its node base:
//
//     class JovianImpl final : public SurfaceBodyExt<ZScene::ChildNodeBaseExt<...>> { ... };
#pragma once

#include <type_traits>

#include "planet/FieldSetters.h"
#include "planet/Planet.h"
#include "stars/StoredFields.h"
#include "zio/Persistent.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace HV {

template <class Base>
class SurfaceBodyExt : public Base {
public:
    using Base::Base;

    ZUtils::Result setRenderPlanet(Planet* planet) override
    {
        if (planet != mRenderPlanet.get()) {
            mRenderPlanet = planet;
            markStoredModified();
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result getRenderPlanet(Planet** out) override { return ZUtils::handOut(mRenderPlanet, out); }
    // The two are taken only when both differ from those held.
    ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) override
    {
        if (permutation != mPermTexture.get() && gradient != mGradTexture.get()) {
            mPermTexture = permutation;
            mGradTexture = gradient;
            markStoredModified();
        }
        return ZUtils::kSuccess;
    }
    // A texture not held leaves its slot as it was.
    ZUtils::Result getNoiseTextures(ZRender::Texture** permutation, ZRender::Texture** gradient) override
    {
        if (mPermTexture)
            ZUtils::handOut(mPermTexture, permutation);
        if (mGradTexture)
            ZUtils::handOut(mGradTexture, gradient);
        return ZUtils::kSuccess;
    }

protected:
    // A stored value taking `value`; the body is marked modified when it differs.
    template <class T>
    ZUtils::Result setStored(T& field, const std::type_identity_t<T>& value)
    {
        return storeChanged(field, value, [this] { markStoredModified(); });
    }
    // Marks the stored body modified (nothing outside a database).
    void markStoredModified() { markModified(static_cast<ZIO::Persistent*>(this)); }

    ZUtils::Ptr<Planet> mRenderPlanet;
    ZUtils::Ptr<ZRender::Texture> mPermTexture;
    ZUtils::Ptr<ZRender::Texture> mGradTexture;
};

} // namespace HV
