profile p
shader-class-type t { description "d" fields { Vec3f Position Color4b Color [ 1 ] } states { StateDepthTest [ 1.0 ] "depth" } textures { baseMap "Base" } }
shader-class c { shader-class-type t phase 9 priority 2 glsl { vertex "a.vert" fragment { "b.frag" } define X = 0.5 sampler s = baseMap } }
shader-class m { shader-class-type t complex { PhaseDepth + 1 = c pass PhaseShadowCast0 { shader-class c } } }
shader s { shader-class-type t states { set StateFog = false } }
# include "x"
clip "none" as "n"
