# The planet's shader classes for OpenGL. The simple renderer draws each chunk patch
# with its colour map: positions relative to the patch's centre placed by the node's
# world matrix, the chunk's texture coordinates, and the planet-space normal as the
# second texture coordinate set.
profile planet-profile-glsl

# The colour of the chunk's texture group, set by the renderers for every chunk.
state Vec4f PlanetGroupColour { default Vec4f (1, 1, 1, 1) description "The chunk's texture group colour" }

shader-class-type planet-simple {
    description "A planet chunk's colour map, lit from the viewer's side"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures {
        colormap "The chunk's colour map"
        normalmap "The chunk's normal map"
        heightmap "The chunk's height map"
    }
}

shader-class planet-simple-glsl {
    shader-class-type planet-simple
    phase 1
    glsl {
        vertex "planet/simple.vert"
        fragment "planet/simple.frag"
    }
}
