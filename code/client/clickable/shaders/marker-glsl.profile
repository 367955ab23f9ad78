# The marker's shader for GLSL devices: the unit ball placed at the marker's world
# matrix and scaled to its world radius, lit from the direction of its light source and
# drawn translucent with the marker's fade.
profile marker-glsl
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
