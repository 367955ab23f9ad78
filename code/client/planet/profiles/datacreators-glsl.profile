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

# The chunk's part of an ancestor's material type map, enlarged the same way, each
# texel the type of the ancestor's texel it falls in (types are never blended).
shader-class-type up-procedural {
    description "An ancestor's type map enlarged"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserMatrix }
    textures { PlanetScaledCopySource "The ancestor's type map" }
}

shader-class up-procedural-glsl {
    shader-class-type up-procedural
    phase 1
    glsl {
        vertex "datacreators/source-rect-sprite.vert"
        fragment "datacreators/up-procedural.frag"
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

# A chunk's detail colour from its colour, material type and height maps (each class
# named for the maps it lacks) with the planet's colour and detail materials.
shader-class-type up-detail-colour {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceColourMap "The colour map"
        DetailSourceTypeMap "The material type map"
        DetailSourceHeightMap "The height map"
    }
}

shader-class up-detail-colour-glsl {
    shader-class-type up-detail-colour
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 1
        define HEIGHTMAP = 1
        define TYPEMAP = 1
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-typemap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceColourMap "The colour map"
        DetailSourceHeightMap "The height map"
    }
}

shader-class up-detail-colour-no-typemap-glsl {
    shader-class-type up-detail-colour-no-typemap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 1
        define HEIGHTMAP = 1
        define TYPEMAP = 0
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-heightmap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceColourMap "The colour map"
        DetailSourceTypeMap "The material type map"
    }
}

shader-class up-detail-colour-no-heightmap-glsl {
    shader-class-type up-detail-colour-no-heightmap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 1
        define HEIGHTMAP = 0
        define TYPEMAP = 1
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-heightmap-no-typemap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceColourMap "The colour map"
    }
}

shader-class up-detail-colour-no-heightmap-no-typemap-glsl {
    shader-class-type up-detail-colour-no-heightmap-no-typemap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 1
        define HEIGHTMAP = 0
        define TYPEMAP = 0
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-colourmap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceTypeMap "The material type map"
        DetailSourceHeightMap "The height map"
    }
}

shader-class up-detail-colour-no-colourmap-glsl {
    shader-class-type up-detail-colour-no-colourmap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 1
        define TYPEMAP = 1
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-colourmap-no-typemap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceHeightMap "The height map"
    }
}

shader-class up-detail-colour-no-colourmap-no-typemap-glsl {
    shader-class-type up-detail-colour-no-colourmap-no-typemap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 1
        define TYPEMAP = 0
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-colourmap-no-heightmap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceTypeMap "The material type map"
    }
}

shader-class up-detail-colour-no-colourmap-no-heightmap-glsl {
    shader-class-type up-detail-colour-no-colourmap-no-heightmap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 0
        define TYPEMAP = 1
        define BLENDED = 0
    }
}

shader-class-type up-detail-colour-no-colourmap-no-heightmap-no-typemap {
    description "Detail colour"
    fields { Vec3f Position Vec2f Texture }
}

shader-class up-detail-colour-no-colourmap-no-heightmap-no-typemap-glsl {
    shader-class-type up-detail-colour-no-colourmap-no-heightmap-no-typemap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 0
        define TYPEMAP = 0
        define BLENDED = 0
    }
}

# The detail colour alone with its weight as alpha, blended over a chunk's colour map in
# place (each class named for the maps it lacks).
shader-class-type up-detail-colour-blended {
    description "Detail colour blended over the map"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceTypeMap "The material type map"
        DetailSourceHeightMap "The height map"
    }
}

shader-class up-detail-colour-blended-glsl {
    shader-class-type up-detail-colour-blended
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 1
        define TYPEMAP = 1
        define BLENDED = 1
    }
}

shader-class-type up-detail-colour-blended-no-typemap {
    description "Detail colour blended over the map"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceHeightMap "The height map"
    }
}

shader-class up-detail-colour-blended-no-typemap-glsl {
    shader-class-type up-detail-colour-blended-no-typemap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 1
        define TYPEMAP = 0
        define BLENDED = 1
    }
}

shader-class-type up-detail-colour-blended-no-heightmap {
    description "Detail colour blended over the map"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSourceTypeMap "The material type map"
    }
}

shader-class up-detail-colour-blended-no-heightmap-glsl {
    shader-class-type up-detail-colour-blended-no-heightmap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 0
        define TYPEMAP = 1
        define BLENDED = 1
    }
}

shader-class-type up-detail-colour-blended-no-heightmap-no-typemap {
    description "Detail colour blended over the map"
    fields { Vec3f Position Vec2f Texture }
}

shader-class up-detail-colour-blended-no-heightmap-no-typemap-glsl {
    shader-class-type up-detail-colour-blended-no-heightmap-no-typemap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/detail-colour.frag"
        define COLOURMAP = 0
        define HEIGHTMAP = 0
        define TYPEMAP = 0
        define BLENDED = 1
    }
}

# A chunk's roads drawn into its material type map, one segment per instance of the
# road grid (cell corners across and along in the unit square as positions).
shader-class-type up-detail-road-type {
    description "Roads drawn into a material type map"
    fields { Vec2f Position }
}

shader-class up-detail-road-type-glsl {
    shader-class-type up-detail-road-type
    phase 1
    glsl {
        vertex "datacreators/road.vert"
        fragment "datacreators/road-type.frag"
    }
}

# A chunk's roads blended into its height map, drawn as the types are.
shader-class-type up-detail-road-height {
    description "Roads blended into a height map"
    fields { Vec2f Position }
}

shader-class up-detail-road-height-glsl {
    shader-class-type up-detail-road-height
    phase 1
    glsl {
        vertex "datacreators/road.vert"
        fragment "datacreators/road-height.frag"
    }
}

# A chunk's normal map from its height map (PlanetHeightRange: the heights' radii in
# metres), stored as 0.5 n + 0.5: in the frame of the chunk's texture group, from the
# texels' points on the planet; or in the chunk's texture space, from the slopes over
# the chunk's edge length.
shader-class-type up-normalmap {
    description "Normals in the texture group's frame"
    fields { Vec3f Position Vec2f Texture }
    textures { NormalSourceHeightMap "The chunk's height map" }
}

shader-class up-normalmap-glsl {
    shader-class-type up-normalmap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 0
        define EXTRAPOLATE = 0
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-normalmap-texturespace {
    description "Normals in the chunk's texture space"
    fields { Vec3f Position Vec2f Texture }
    textures { NormalSourceHeightMap "The chunk's height map" }
}

shader-class up-normalmap-texturespace-glsl {
    shader-class-type up-normalmap-texturespace
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 0
        define EXTRAPOLATE = 0
        define TEXTURE_SPACE = 1
    }
}

# A chunk's noise map, each channel its own field of gradient noise over the chunk's
# directions: at level 0 generated from the octaves; finer, the parent's map over the
# chunk's quarter of it enlarged, with detail octaves added. One class of each per
# kind of the destination's components (1 unsigned normalised, 2 16-bit floats,
# 3 32-bit floats, 4 depth); the program is the same.

shader-class-type up-generate-noisemap-1 {
    description "Noise generated from its octaves (unsigned normalised components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-generate-noisemap-1-glsl {
    shader-class-type up-generate-noisemap-1
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 0
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-generate-noisemap-2 {
    description "Noise generated from its octaves (16-bit float components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-generate-noisemap-2-glsl {
    shader-class-type up-generate-noisemap-2
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 0
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-generate-noisemap-3 {
    description "Noise generated from its octaves (32-bit float components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-generate-noisemap-3-glsl {
    shader-class-type up-generate-noisemap-3
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 0
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-generate-noisemap-4 {
    description "Noise generated from its octaves (depth components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-generate-noisemap-4-glsl {
    shader-class-type up-generate-noisemap-4
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 0
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-extrapolate-noisemap-1 {
    description "The parent's noise enlarged, with detail (unsigned normalised components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSource3 "The parent's noise map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-extrapolate-noisemap-1-glsl {
    shader-class-type up-extrapolate-noisemap-1
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 1
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-extrapolate-noisemap-2 {
    description "The parent's noise enlarged, with detail (16-bit float components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSource3 "The parent's noise map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-extrapolate-noisemap-2-glsl {
    shader-class-type up-extrapolate-noisemap-2
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 1
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-extrapolate-noisemap-3 {
    description "The parent's noise enlarged, with detail (32-bit float components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSource3 "The parent's noise map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-extrapolate-noisemap-3-glsl {
    shader-class-type up-extrapolate-noisemap-3
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 1
        define TEXTURE_SPACE = 0
    }
}

shader-class-type up-extrapolate-noisemap-4 {
    description "The parent's noise enlarged, with detail (depth components)"
    fields { Vec3f Position Vec2f Texture }
    textures {
        DetailSource3 "The parent's noise map"
        PlanetNoisePermutationTexture "The noise's permutation"
        PlanetNoiseGradientTexture "The noise's gradients"
    }
}

shader-class up-extrapolate-noisemap-4-glsl {
    shader-class-type up-extrapolate-noisemap-4
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/chunk-maps.frag"
        define NOISE = 1
        define EXTRAPOLATE = 1
        define TEXTURE_SPACE = 0
    }
}

# A chunk's water map from its material type map (the type in red, 0 to 255 as 0 to 1):
# 1 where the type is 0 (water), else 0, in every channel.
shader-class-type up-watermap {
    description "Water where the material type is water"
    fields { Vec3f Position Vec2f Texture }
    textures { DetailSourceTypeMap "The chunk's material type map" }
}

shader-class up-watermap-glsl {
    shader-class-type up-watermap
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/water-map.frag"
    }
}

# A chunk's normal map or colour map compressed on the draw device: every fragment of
# the block target (a quarter of the map's extent, four 32-bit words a texel) writes
# the DXT5 block of its 4 x 4 texels of the map; the colour map's block holds it as
# YCoCg (the layout is told in the program).
shader-class-type up-compress-normalmap-dxt5 {
    description "A normal map's DXT5 blocks"
    fields { Vec3f Position Vec2f Texture }
    textures { CompressNormalSourceMap "The normal map" }
}

shader-class up-compress-normalmap-dxt5-glsl {
    shader-class-type up-compress-normalmap-dxt5
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/compress-dxt5.frag"
        define YCOCG = 0
    }
}

shader-class-type up-compress-colourmap-ycocg-dxt5 {
    description "A colour map's YCoCg DXT5 blocks"
    fields { Vec3f Position Vec2f Texture }
    textures { CompressColourSourceMap "The colour map" }
}

shader-class up-compress-colourmap-ycocg-dxt5-glsl {
    shader-class-type up-compress-colourmap-ycocg-dxt5
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/compress-dxt5.frag"
        define YCOCG = 1
    }
}

# A chunk's map shrunk by a whole factor: each destination texel the mean of its
# factor x factor block of the source (StateUserVec4f: source width and height,
# destination width and height); "up-copy" takes the nearest source texel.

shader-class-type up-downsize2x2 {
    description "Shrunk to a half"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserVec4f }
    textures { PlanetScaledCopySource "The map to shrink" }
}

shader-class up-downsize2x2-glsl {
    shader-class-type up-downsize2x2
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/downsize.frag"
        define FACTOR = 2
    }
}

shader-class-type up-downsize4x4 {
    description "Shrunk to a quarter"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserVec4f }
    textures { PlanetScaledCopySource "The map to shrink" }
}

shader-class up-downsize4x4-glsl {
    shader-class-type up-downsize4x4
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/downsize.frag"
        define FACTOR = 4
    }
}

shader-class-type up-downsize8x8 {
    description "Shrunk to an eighth"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserVec4f }
    textures { PlanetScaledCopySource "The map to shrink" }
}

shader-class up-downsize8x8-glsl {
    shader-class-type up-downsize8x8
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/downsize.frag"
        define FACTOR = 8
    }
}

shader-class-type up-downsize16x16 {
    description "Shrunk to a sixteenth"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserVec4f }
    textures { PlanetScaledCopySource "The map to shrink" }
}

shader-class up-downsize16x16-glsl {
    shader-class-type up-downsize16x16
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/downsize.frag"
        define FACTOR = 16
    }
}

shader-class-type up-copy {
    description "Copied at the nearest texel"
    fields { Vec3f Position Vec2f Texture }
    states { StateUserVec4f }
    textures { PlanetScaledCopySource "The map to shrink" }
}

shader-class up-copy-glsl {
    shader-class-type up-copy
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/downsize.frag"
        define FACTOR = 1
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

# A chunk's cloud map: its rectangle of the texture group's generated base map, with
# detail noise added.
shader-class-type cloud-upscale {
    description "A chunk's cloud map with detail noise"
    fields { Vec3f Position Vec2f Texture }
    textures {
        sourceCloudMap "The group's base cloud map"
        permsampler "The noise's permutation"
        gradsampler "The noise's gradients"
    }
}

shader-class cloud-upscale-glsl {
    shader-class-type cloud-upscale
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/cloud-upscale.frag"
    }
}

# A chunk's cloud map: its rectangle of the texture group's base map unpacked from a
# clip, as it stands.
shader-class-type cloud-upscale-nonoise {
    description "A chunk's cloud map without detail noise"
    fields { Vec3f Position Vec2f Texture }
    textures {
        sourceCloudMap "The group's base cloud map"
    }
}

shader-class cloud-upscale-nonoise-glsl {
    shader-class-type cloud-upscale-nonoise
    phase 1
    glsl {
        vertex "datacreators/sprite.vert"
        fragment "datacreators/cloud-upscale-nonoise.frag"
    }
}
