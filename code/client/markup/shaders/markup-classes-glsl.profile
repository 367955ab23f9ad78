# The hoop and pole shader classes for GLSL devices, added to the profile that includes
# this file (the markup's own, the main program's): thin translucent tubes in the
# drawers' emissive colour, the hoop bent through its eight control points, the pole
# stretched along its world matrix.
shader-class-type HoopShader {
    description "A hoop: a closed tube through eight control points"
    fields { Vec2f Position Vec4f Texture }
}
shader-class-type PoleShader {
    description "A pole: a unit cylinder along y stretched from end to end"
    fields { Vec3f Position Vec2f Texture }
}
shader-class hoop-tube {
    shader-class-type HoopShader
    phase 9
    priority 1
    glsl {
        vertex "hoop.vert"
        fragment { "markup.frag" }
    }
}
shader-class pole-cylinder {
    shader-class-type PoleShader
    phase 9
    priority 1
    glsl {
        vertex "pole.vert"
        fragment { "markup.frag" }
    }
}
