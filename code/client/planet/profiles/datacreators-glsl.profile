# The data creators' shader classes for OpenGL. Each draws one sprite over the whole
# of a destination map: positions in clip space, the first texture coordinate set
# over the unit square of the destination.
profile datacreators-profile-glsl

# The chunk's part of an ancestor's map, scaled up to the whole destination: the user
# matrix maps the destination's unit square onto the part, the map is sampled with
# its own filtering.
shader-class-type up-scaled-copy {
    description "An ancestor's map scaled up"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserMatrix }
    textures { PlanetScaledCopySource "The ancestor's map" }
}

shader-class up-scaled-copy-glsl {
    shader-class-type up-scaled-copy
    phase 1
    glsl {
        vertex "datacreators/source-rect-sprite.vert"
        fragment "datacreators/up-scaled-copy.frag"
    }
}
