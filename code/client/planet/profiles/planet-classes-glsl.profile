# The planet's shader classes for OpenGL, added to the profile that includes this file
# (the planet's own, "planet-glsl.profile", or the application's).
# "planet-simple": the simple renderer's chunk patches with their colour map, lit from
# the viewer's side: positions relative to the patch's centre placed by the node's world
# matrix, the chunk's texture coordinates, and the planet-space normal as the second
# texture coordinate set.
# "planet-chunk" and "planet-detail-chunk": the node patches of one chunk slot raised by
# the height map and lit by the sun on the ground as the chunk's normal map tilts it,
# the second with the close-up detail of the chunk's blend pack: positions relative to the node's centroid on the sphere of the planet's
# reference radius (the fourth value 1 on the skirt), the chunk maps' texture
# coordinate, and the sphere's normal in the planet's own space as the second texture
# coordinate.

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

# A chunk's colour map lit by the sun, raised by its height map.
shader-class planet-chunk-glsl {
    shader-class-type planet-chunk
    phase 1
    glsl {
        vertex "planet/chunk.vert"
        fragment "planet/chunk-ground.frag"
        fragment "planet/chunk.frag"
    }
}

# The planet renderer's shader: the colour map with the detail of the chunk's blend
# pack close to the eye.
shader-class planet-detail-glsl {
    shader-class-type planet-detail-chunk
    phase 1
    glsl {
        vertex "planet/chunk.vert"
        fragment "planet/chunk-ground.frag"
        fragment "planet/detail-chunk.frag"
    }
}

# The atmosphere: one screen-filling pass over the scene, in the environment phase
# (0x40014) that the ocean's environment faces and the scene's passes draw it in. The
# scattering constants, the planet and the sun reach it as the atmosphere's states;
# the sun-extinction table is rendered once by "sun-extinction-table-gen".
state Vec4f AtmospherePlanetPosition { default Vec4f (0, 0, 0, 0) description "The planet's centre relative to the camera" }
state Vec4f AtmosphereSunDirection { default Vec4f (0, 0, 1, 0) description "From the sun towards the planet" }
state Vec4f AtmosphereSunPerpendicular { default Vec4f (0, 1, 0, 0) description "At right angles to the sun's direction" }
state Vec4f AtmosphereRadii { default Vec4f (1, 1.05, 0, 0) description "The planet's and the atmosphere's radius" }
state Vec4f AtmosphereScattering { default Vec4f (0.005, 0.000007, 0, 0) description "Rayleigh and Mie scattering" }
state Vec4f AtmospherePhase { default Vec4f (-0.64, 30, 15, 0) description "Mie phase, sun illuminance, density falloff" }
state Vec4f AtmosphereModulation { default Vec4f (1, 1, 1, 1) description "The in-scattering modulation" }
state Vec4f AtmosphereDepth { default Vec4f (1, 0, 1, 1) description "Depth reconstruction and the front-face sign" }
state Matrix4f AtmosphereInverseProjection { default Matrix4f (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) description "The inverse projection" }
state Matrix4f AtmosphereInverseView { default Matrix4f (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) description "The inverse view" }

shader-class-type atmosphere-scattering {
    description "The sky's in-scattering over the scene"
    fields { Vec3f Position Vec2f Texture }
    textures {
        sceneColormap "The scene's colours"
        sceneDepthmap "The scene's depths"
        sunExtinctionmap "The sun-extinction table"
    }
}

shader-class planet-atmosphere-glsl {
    shader-class-type atmosphere-scattering
    phase 262164
    glsl {
        vertex "planet/atmosphere.vert"
        fragment "planet/atmosphere.frag"
    }
}

shader-class-type sun-extinction-table {
    description "The sun's light left after the atmosphere's extinction"
    fields { Vec3f Position Vec2f Texture }
}

shader-class sun-extinction-table-glsl {
    shader-class-type sun-extinction-table
    phase 1
    glsl {
        vertex "planet/sprite.vert"
        fragment "planet/sun-extinction-table.frag"
    }
}

# Beside the shell the sky's pass would give the scene back as it was: where the scene's
# target holds one sample a pixel (the pass draws into the other colour image), the part
# of the target the shell does not cover is copied with "atmosphere-copy" instead.
shader-class-type sky-copy {
    description "The scene's colours copied beside the sky's pass"
    fields { Vec3f Position Vec2f Texture }
    textures {
        sceneColormap "The scene's colours"
    }
}

shader-class sky-copy-glsl {
    shader-class-type sky-copy
    phase 1
    glsl {
        vertex "planet/sprite.vert"
        fragment "planet/atmosphere-copy.frag"
    }
}

shader planet-atmosphere { shader-class-type atmosphere-scattering }
shader sun-extinction-table-gen { shader-class-type sun-extinction-table }
shader atmosphere-copy { shader-class-type sky-copy }

# The ocean's wave maps, drawn each frame into two texture arrays of four layers: the
# displacement of a layer is the sum of the waves of the wave textures ("wavemap", ten
# waves a texture: size, 2 pi / length, phase, angle), added up texture by texture; the
# normals of a layer come from the displacement layer of the same index (the user
# integer names it).
state float OceanWaveTime { default 0 description "The waves' time in seconds" }
state float OceanWaveMapScale { default 1 description "The extent of the wave map layer in metres" }
state Vec4f OceanWaveOffset { default Vec4f (0, 0, 0, 1) description "The camera's travel over the sphere in metres" }

shader-class-type ocean-displacement-generator {
    description "The displacement of a wave map layer"
    fields { Vec3f Position Vec2f Texture }
    textures {
        wavemap "Ten waves"
    }
}

shader-class ocean-displacement-generator-glsl {
    shader-class-type ocean-displacement-generator
    phase 1
    glsl {
        vertex "planet/ocean-displacement.vert"
        fragment "planet/ocean-displacement.frag"
    }
}

shader-class-type ocean-normal-generator {
    description "The normals of a wave map layer"
    fields { Vec3f Position Vec2f Texture }
    textures {
        displacementmap "The displacement layers"
    }
}

shader-class ocean-normal-generator-glsl {
    shader-class-type ocean-normal-generator
    phase 1
    glsl {
        vertex "planet/sprite.vert"
        fragment "planet/ocean-normal.frag"
    }
}

shader ocean-displacementmap-gen { shader-class-type ocean-displacement-generator }
shader ocean-normalmap-gen { shader-class-type ocean-normal-generator }

# The sea over the planet's chunks where the ground lies below it: its colours, lit
# through the wave normal maps, reflecting the sky of the environment cube.
shader-class-type ocean-surface {
    description "The sea over a planet chunk"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures {
        heightmap "The chunk's heights"
        typemap "The chunk's types"
        OceanNormalMaps "The wave normal layers"
        OceanDisplacementMaps "The wave displacement layers"
        OceanEnvironmentMap "The sky around the sea"
    }
}

shader-class ocean-surface-glsl {
    shader-class-type ocean-surface
    phase 1
    glsl {
        vertex "planet/ocean.vert"
        fragment "planet/ocean.frag"
    }
}

shader planet-ocean { shader-class-type ocean-surface }
