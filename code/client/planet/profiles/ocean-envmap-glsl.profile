# The profile the ocean's environment cube is drawn with ("ocean-envmap-profile"): the
# atmosphere over the sun's image in the environment phase (0x40014), and the
# sun-extinction table the atmosphere makes on its first drawing. Compiled after the
# planet's profile ("planet-classes-glsl.profile"), whose shader-class types, states and
# shaders it uses, into the same database.
profile ocean-envmap-profile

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
