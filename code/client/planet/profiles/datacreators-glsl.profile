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

# A chunk's heights extrapolated from its authored ancestor's map: the chunk's part of
# the ancestor's map (PlanetUpscaleSourceRect: width, height, left, top) sampled over
# the destination, each height converted from the source's range to the destination's
# (metres relative to the planet's radius). The map is sampled with its own filtering.
shader-class-type up-bilinear-extrapolate-1-last-authored {
    description "Heights extrapolated bilinearly from the last authored map"
    fields { Vec3f Position Vec2f Texture }
    textures { PlanetUpscaleSourceMap0 "The authored ancestor's height map" }
}

shader-class up-bilinear-extrapolate-1-last-authored-glsl {
    shader-class-type up-bilinear-extrapolate-1-last-authored
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/up-bilinear-extrapolate.frag"
    }
}

# The same with a Catmull-Rom spline through the four texels around each sample in
# each direction; texels past the map's edge are extrapolated linearly from it.
shader-class-type up-bicubic-extrapolate-1-last-authored {
    description "Heights extrapolated bicubically from the last authored map"
    fields { Vec3f Position Vec2f Texture }
    textures { PlanetUpscaleSourceMap0 "The authored ancestor's height map" }
}

shader-class up-bicubic-extrapolate-1-last-authored-glsl {
    shader-class-type up-bicubic-extrapolate-1-last-authored
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/up-bicubic-extrapolate.frag"
    }
}
