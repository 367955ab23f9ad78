# The user interface's shader classes for GLSL devices, added to the profile that
# includes this file: vertex-coloured quads and lines, and textured vertex-coloured
# quads, in screen space, blended by their alpha times the opacity of the control
# being drawn (the user state "UIOpacity", set by the draw block for each pass).
state float UIOpacity { default 1 description "The opacity of the control being drawn" }

shader-class-type UIColoredShader {
    description "The user interface's vertex-coloured quads and lines"
    fields { Vec3f Position Color4b Color }
}

shader-class-type UITexturedShader {
    description "The user interface's textured, vertex-coloured quads"
    fields { Vec3f Position Vec2f Texture Color4b Color }
}

shader-class ui-colored-glsl {
    shader-class-type UIColoredShader
    phase 1
    glsl {
        vertex "ui.vert"
        fragment "ui-colored.frag"
    }
}

shader-class ui-textured-glsl {
    shader-class-type UITexturedShader
    phase 1
    glsl {
        vertex "ui.vert"
        fragment "ui-textured.frag"
    }
}
