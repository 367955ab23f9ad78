// The demo's lit surfaces and the shader profile that shades them: the profile hands
// the surfaces a program that lights them per pixel from the scene's lights, in GLSL on
// the OpenGL device and in HLSL on the Direct3D 10 device; drawn without a profile they
// fall back to fixed-function lighting.
// The ground receives the shadows of the lit surfaces: before it is drawn, the engine's
// cascaded shadow-map render draws them from the lamp (a spot light) into a depth map
// through a cast profile of its own, and the ground's program compares with that map.
#pragma once

#include "zdraw/DrawTypes.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderProfile.h"
#include "zstore/Database.h"

namespace DemoShaders {

// The profile "halvoran-profile-glsl", stored in `database` with its programs and their
// GLSL and HLSL texts, the shadow cast pass ("shadowmap-cast-render" with its cast profile and
// depth map), the light matrix provider "cascadeLightMatrix" and the cascade render that
// draws the ground's shadows; the ground is shaded in `groundColor`. What a scene
// context names as its profile.
ZUtils::Ptr<ZRender::ShaderProfile> makeProfile(ZStore::Database* database, const ZDraw::Vec4f& groundColor);

// A lit surface of `color` with a soft highlight, drawn by the class that the profile in
// use gives the demo's lit-surface type.
ZUtils::Ptr<ZRender::SimpleShader> litSurface(const ZDraw::Vec4f& color);

// The ground: a lit surface in the profile's ground colour that shows the shadows of
// the lit surfaces.
ZUtils::Ptr<ZRender::SimpleShader> shadowedGround();

} // namespace DemoShaders
