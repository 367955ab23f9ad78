# The jovian surface's shaders for GLSL devices: the render planet's chunk patches on
# the sphere of its reference radius (no heights: a jovian has no terrain), coloured by
# the surface ramp along the latitude, so that the ramp shows as bands around the
# planet's axis. The near shader sways the bands with the time, the far one does not.
profile jovian-glsl
state float JovianCurrentTime { description "Render-context frames over 30" }
state float JovianNoiseFrequency { default 8 description "Waves of the bands' sway around the planet" }
state float JovianNoiseAmplitude { default 1.5 description "How far the bands sway" }
state float JovianNoiseSpeed { default 0.01 description "How fast the bands sway" }
state float JovianNoiseOctaves { default 3 description "Octaves of the surface noise" }
state int JovianMaxNodeLevelClamp { default 5 description "The deepest chunk level the surface resolves" }
shader-class-type jovian-surface {
    description "A jovian's chunk patch, banded by the surface ramp, swaying"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures { JovianSurfaceSampler "The surface ramp" }
}
shader-class-type jovian-surface-simple {
    description "A jovian's chunk patch, banded by the surface ramp"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures { JovianSurfaceSampler "The surface ramp" }
}
shader-class jovian-surface-glsl {
    shader-class-type jovian-surface
    phase 1
    glsl {
        vertex "jovian.vert"
        fragment "jovian.frag"
        define SWAY = 1
    }
}
shader-class jovian-surface-simple-glsl {
    shader-class-type jovian-surface-simple
    phase 1
    glsl {
        vertex "jovian.vert"
        fragment "jovian.frag"
        define SWAY = 0
    }
}
