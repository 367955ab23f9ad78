# The planet's chunk shaders for OpenGL. Each draws the visible node patches of one
# chunk slot: positions relative to the node's centroid on the sphere of the planet's
# reference radius (the fourth value 1 on the skirt), the chunk maps' texture
# coordinate, and the sphere's normal in the planet's own space as the second texture
# coordinate.
profile planet-profile-glsl

shader-class-type planet-chunk {
    description "A planet chunk: raised by its height map, coloured by its colour map"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures {
        heightmap "The chunk's heights, between the chunk slot's height range"
        colormap "The chunk's colours"
        normalmap "The chunk's normals"
    }
}

shader-class-type planet-detail-chunk {
    description "A planet chunk with the close-up detail of its blend pack's four materials"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures {
        heightmap "The chunk's heights, between the chunk slot's height range"
        colormap "The chunk's colours"
        normalmap "The chunk's normals"
        PlanetBlendMap "The weights of the four materials"
        detailColormap0 "Material 0's colours"
        detailColormap1 "Material 1's colours"
        detailColormap2 "Material 2's colours"
        detailColormap3 "Material 3's colours"
        detailNormalmap0 "Material 0's normals and heights"
        detailNormalmap1 "Material 1's normals and heights"
        detailNormalmap2 "Material 2's normals and heights"
        detailNormalmap3 "Material 3's normals and heights"
    }
}

# The simple renderer's shader: the colour map lit by the sun.
shader-class planet-simple {
    shader-class-type planet-chunk
    phase 1
    glsl {
        vertex "planet/chunk.vert"
        fragment "planet/chunk.frag"
    }
}

# The planet renderer's shader: the colour map with the detail of the chunk's blend
# pack close to the eye.
shader-class planet-detail {
    shader-class-type planet-detail-chunk
    phase 1
    glsl {
        vertex "planet/chunk.vert"
        fragment "planet/detail-chunk.frag"
    }
}
