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

# A chunk's heights from a source map: its authored ancestor's, the chunk's part
# sampled over the destination (bilinearly by the map's own filtering, or bicubically),
# or its own, with gradient noise added ("noise" in the name); each height converted
# from the source's range to the destination's (metres relative to the planet's radius).
shader-class-type up-bilinear-extrapolate-1-last-authored {
    description "Heights extrapolated bilinearly from the last authored map"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The source height map"
    }
}

shader-class up-bilinear-extrapolate-1-last-authored-glsl {
    shader-class-type up-bilinear-extrapolate-1-last-authored
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 0
        define NEIGHBOURS = 0
        define NOISE = 0
    }
}

shader-class-type up-bicubic-extrapolate-1-last-authored {
    description "Heights extrapolated bicubically from the last authored map"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The source height map"
    }
}

shader-class up-bicubic-extrapolate-1-last-authored-glsl {
    shader-class-type up-bicubic-extrapolate-1-last-authored
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 1
        define NEIGHBOURS = 0
        define NOISE = 0
    }
}

shader-class-type up-add-noise-1 {
    description "Gradient noise added to the chunk's own heights"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The source height map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-add-noise-1-glsl {
    shader-class-type up-add-noise-1
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 0
        define NEIGHBOURS = 0
        define NOISE = 1
    }
}

shader-class-type up-bilinear-noise-extrapolate-1-last-authored {
    description "Heights extrapolated bilinearly, with gradient noise"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The source height map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-bilinear-noise-extrapolate-1-last-authored-glsl {
    shader-class-type up-bilinear-noise-extrapolate-1-last-authored
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 0
        define NEIGHBOURS = 0
        define NOISE = 1
    }
}

shader-class-type up-bicubic-noise-extrapolate-1-last-authored {
    description "Heights extrapolated bicubically, with gradient noise"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The source height map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-bicubic-noise-extrapolate-1-last-authored-glsl {
    shader-class-type up-bicubic-noise-extrapolate-1-last-authored
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 1
        define NEIGHBOURS = 0
        define NOISE = 1
    }
}

shader-class-type up-bicubic-extrapolate-1-last-authored-sample-neighbours {
    description "Heights extrapolated bicubically, across edges from the neighbours' maps"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The centre height map"
        PlanetUpscaleSourceMap1 "A neighbour's height map"
        PlanetUpscaleSourceMap2 "A neighbour's height map"
        PlanetUpscaleSourceMap3 "A neighbour's height map"
    }
}

shader-class up-bicubic-extrapolate-1-last-authored-sample-neighbours-glsl {
    shader-class-type up-bicubic-extrapolate-1-last-authored-sample-neighbours
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 1
        define NEIGHBOURS = 1
        define NOISE = 0
    }
}

shader-class-type up-bicubic-noise-extrapolate-1-last-authored-sample-neighbours {
    description "Heights extrapolated bicubically with gradient noise, across edges from the neighbours' maps"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetUpscaleSourceMap0 "The centre height map"
        PlanetUpscaleSourceMap1 "A neighbour's height map"
        PlanetUpscaleSourceMap2 "A neighbour's height map"
        PlanetUpscaleSourceMap3 "A neighbour's height map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-bicubic-noise-extrapolate-1-last-authored-sample-neighbours-glsl {
    shader-class-type up-bicubic-noise-extrapolate-1-last-authored-sample-neighbours
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/height-extrapolate.frag"
        define BICUBIC = 1
        define NEIGHBOURS = 1
        define NOISE = 1
    }
}

# A texture group's base cloud map (one 16-bit channel): fractal gradient noise over
# the group's square, from the cloud layer's noise states and noise textures.
shader-class-type cloud-generator {
    description "A texture group's base cloud map"
    fields { Vec3f Position Vec2f Texture }
    textures {
        permsampler "The noise's permutation"
        gradsampler "The noise's gradients"
    }
}

shader-class cloud-generator-glsl {
    shader-class-type cloud-generator
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/cloud-generator.frag"
    }
}
