// The two noise tables a noise-drawing maker hands its tasks, the permutation and the
// gradient texture, with their stored form: the links "permTex" and "gradTex".
#pragma once

#include "StoredLinks.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace HV {

struct NoiseTextures {
    ZUtils::Ptr<ZRender::Texture> permutation, gradient;

    // Holds both; whether either differs from the one held before.
    bool set(ZRender::Texture* newPermutation, ZRender::Texture* newGradient)
    {
        if (newPermutation == permutation.get() && newGradient == gradient.get())
            return false;
        permutation = newPermutation;
        gradient = newGradient;
        return true;
    }
    // The first failing link's code.
    ZUtils::Result code(ZIO::Codec* codec)
    {
        ZUtils::Result result = codeChunkLink(codec, "permTex", permutation);
        if (ZUtils::succeeded(result))
            result = codeChunkLink(codec, "gradTex", gradient);
        return result;
    }
};

} // namespace HV
