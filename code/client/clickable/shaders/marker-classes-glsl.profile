# The marker's shader class for GLSL devices, added to the profile that includes this
# file (the marker's own, "marker-glsl.profile", or the application's): the balls of
# the markers of a pass, each a quad facing the eye that the shader makes a ball of at
# its view-space centre and radius, lit from the direction of its light source and
# drawn translucent with its marker's fade.
shader-class-type MarkerShader {
    description "The markers' balls: diffuse and ambient light, faded"
    fields { Vec3f Position Vec4f Texture Vec4f Texture[1] Vec4f Texture[2] Vec4f Texture[3] }
}
shader-class marker-ball {
    shader-class-type MarkerShader
    phase 9
    priority 1
    glsl {
        vertex "marker.vert"
        fragment { "marker.frag" }
    }
}
