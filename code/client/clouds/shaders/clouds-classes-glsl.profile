# The cloud layer's shader class for GLSL devices, added to the profile that includes
# this file (the application's): a shell above the highest ground over every texture
# group, each with its root chunk's cloud map as the cover, the shell turning east about
# the planet's pole as the layer's clock runs.
shader-class-type cloud-layer {
    description "The cloud shell over a texture group"
    fields { Vec4f Position Vec2f Texture Vec3f Texture[1] }
    textures {
        CloudHeightMap "The group's cloud cover"
        normalmap "The group's cloud normals"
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
