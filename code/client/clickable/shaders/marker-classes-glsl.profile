# The marker's shader class for GLSL devices, added to the profile that includes this
# file (the marker's own, "marker-glsl.profile", or the application's): the unit ball
# placed at the marker's world matrix and scaled to its world radius, lit from the
# direction of its light source and drawn translucent with the marker's fade.
shader-class-type MarkerShader {
    description "The marker's ball: diffuse and ambient light, faded"
    fields { Vec3f Position Vec3f Normal }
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
