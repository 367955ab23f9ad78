# A data-creators profile for the cloud tests: its "cloud-generator" writes the noise
# minimum plus the amplitude times the map's x coordinate, so that a read-back map
# shows the layer's states reached the pass and the quad covered the whole map.
profile datacreators-profile-glsl
shader-class-type cloud-generator {
    description "A texture group's base cloud map, as a ramp across the map"
    fields { Vec3f Position Vec2f Texture }
}
shader-class cloud-generator-glsl {
    shader-class-type cloud-generator
    phase 1
    glsl {
        vertex "cloud-generator.vert"
        fragment "cloud-generator.frag"
    }
}
