# The profile the ocean's environment cube is drawn with ("ocean-envmap-profile"): the
# atmosphere over the sun's image in the environment phase (0x40014), and the
# sun-extinction table the atmosphere makes on its first drawing. Compiled after the
# planet's profile ("planet-classes-glsl.profile"), whose shader-class types, states and
# shaders it uses, into the same database.
profile ocean-envmap-profile

# The states the sun sets for its surface when it is drawn into a face: the profile
# has no surface program of the sun's, but the states are known to the device.
state float StarSurfaceCurrentTime { default 0 description "The sun's surface time in seconds" }
state float StarSurfaceNoiseSpeed { default 0 description "The sun's surface noise speed" }
state float StarSurfaceNoiseScale { default 1 description "The sun's surface noise scale" }
state float StarSurfaceNoiseMultiplier { default 1 description "The sun's surface noise multiplier" }
state float StarSurfaceNoiseOctaves { default 5 description "The sun's surface noise octaves" }
state float StarSurfaceBrightness { default 1 description "The sun's surface brightness" }
state Vec4f StarSurfaceBaseColour { default Vec4f (0.2, 0.1, 0.1, 1) description "The sun's surface base colour" }
state Vec4f StarSurfaceColour { default Vec4f (1, 1, 1, 1) description "The sun's surface colour" }

shader-class ocean-envmap-atmosphere-glsl {
    shader-class-type atmosphere-scattering
    phase 262164
    glsl {
        vertex "planet/atmosphere.vert"
        fragment "planet/atmosphere.frag"
    }
}

shader-class ocean-envmap-sun-extinction-table-glsl {
    shader-class-type sun-extinction-table
    phase 1
    glsl {
        vertex "planet/sprite.vert"
        fragment "planet/sun-extinction-table.frag"
    }
}
