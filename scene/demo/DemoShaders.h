// The demo's lit surfaces and the shader profile that shades them: on the OpenGL
// device the profile hands the surfaces a GLSL program that lights them per pixel from
// the scene's lights; drawn without a profile they fall back to fixed-function lighting.
#pragma once

#include "zdraw/DrawTypes.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderProfile.h"
#include "zstore/Database.h"

namespace DemoShaders {

// The profile "halvoran-profile-glsl", stored in `database` with its program and the
// program's GLSL texts; what a scene context names as its profile.
ZUtils::Ptr<ZRender::ShaderProfile> makeProfile(ZStore::Database* database);

// A lit surface of `color` with a soft highlight, drawn by the class that the profile in
// use gives the demo's lit-surface type.
ZUtils::Ptr<ZRender::SimpleShader> litSurface(const ZDraw::Vec4f& color);

} // namespace DemoShaders
