# The cloud layer's shader class for GLSL devices, added to the profile that includes
# this file (the application's): the planet's chunks drawn again as a shell above the
# highest ground, each with its chunk's cloud map as the cover, the shell turning east
# about the planet's pole as the layer's clock runs.
shader-class-type cloud-layer {
    description "The cloud shell over a planet chunk"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures {
        CloudHeightMap "The chunk's cloud cover"
        normalmap "The chunk's cloud normals"
    }
}

shader-class cloud-layer-glsl {
    shader-class-type cloud-layer
    phase 1
    glsl {
        vertex "cloud-layer.vert"
        fragment "cloud-layer.frag"
    }
}
