// The sampler slots of the Direct3D devices' fixed-function shader, checked alike for
// each device: entry 1 (the specular map) takes a sampler at slot 0 and reads back as
// kSpecularMapEntry; the empty diffuse map reads back as kFailure; another entry, or
// a slot past 0, is refused with kInvalidData. A failed check fails the test.
#pragma once

#include "zdraw/StateBlock.h"

namespace ZDrawD3DTest {

void expectStandardSamplerSlots(ZDraw::Shader& shader, ZDraw::Sampler* sampler);

} // namespace ZDrawD3DTest
