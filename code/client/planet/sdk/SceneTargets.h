// The scene render textures and render target of the supersampling setting in force,
// looked up by name when the setting changes ("scene-color-%d", "scene-depth-%d",
// "scene-target-%d"); a profile that has no buffers of the setting draws it with the
// buffers of the window's size (setting 1). The setting also chooses the samples per
// pixel the target is drawn with: 1 for "0.5x0.5", "None" and the fifth, 8 for "2x2", 16
// for "3x3" (the device falls back to the most it has). The atmosphere and
// the ocean each keep one record.
//
//     HV::SceneTargets targets;             // index -1: nothing looked up yet
//     HV::updateSceneTargets(profile, targets);
//     if (targets.changed) ... rebind targets.colour, targets.depth, targets.target ...
#pragma once

#include <stdint.h>

#include "zrender/RenderTarget.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace HV {

struct SceneTargets {
    ZUtils::Ptr<ZRender::RenderTexture> colour;
    ZUtils::Ptr<ZRender::RenderTexture> depth;
    ZUtils::Ptr<ZRender::RenderTarget> target;
    // The supersampling setting the three belong to: the first of the profile's
    // scene-buffer variables that is set, -1 when none is.
    int32_t index = -1;
    // Whether the last refresh looked them up anew.
    bool changed = false;
};

// Always 0. Objects that are not found leave empty pointers.
ZUtils::Result updateSceneTargets(ZRender::ShaderProfile* profile, SceneTargets& record);

} // namespace HV
