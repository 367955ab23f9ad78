# The star field's shader classes for GLSL devices, added to the profile that includes
# this file (the star field's own, "stars-glsl.profile", or the application's):
# catalogue stars as points, the infinite batches by their flux beyond all other
# geometry, the inverse batches and the star nodes' sprites by their luminance at the
# camera's distance. A star's brightness is its point's opacity; its colour comes from
# its B-V index.
shader-class-type StarInfiniteShader {
    description "Catalogue stars at infinity, by flux"
    fields { Vec3f Position Color4b Color float Texture }
}
shader-class-type StarInverseShader {
    description "Catalogue stars and star sprites at their place, by luminance"
    fields { Vec3f Position Color4b Color float Texture }
}
shader-class star-infinite {
    shader-class-type StarInfiniteShader
    phase 9
    priority 1
    glsl {
        vertex "star-infinite.vert"
        fragment { "star.frag" }
    }
}
shader-class star-inverse {
    shader-class-type StarInverseShader
    phase 9
    priority 1
    glsl {
        vertex "star-inverse.vert"
        fragment { "star.frag" }
    }
}
