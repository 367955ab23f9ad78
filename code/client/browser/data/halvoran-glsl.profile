# The main program's shader profile for OpenGL ("halvoran-profile-glsl"), the one its
# scene context draws with: the user interface's vertex-coloured quads and lines and
# its textured quads, in screen space, blended by their alpha, drawn by the
# fixed-function class (a textured quad's texture as its diffuse map), the planet's
# shader classes and the markup's hoop and pole classes.
profile halvoran-profile-glsl

shader-class-type UIColoredShader {
    description "The user interface's vertex-coloured quads and lines"
    fields { Vec3f Position Color4b Color }
}

shader-class-type UITexturedShader {
    description "The user interface's textured, vertex-coloured quads"
    fields { Vec3f Position Vec2f Texture Color4b Color }
}

shader-class ui-colored-fixed {
    shader-class-type UIColoredShader
    phase 1
    fixed-function
}

shader-class ui-textured-fixed {
    shader-class-type UITexturedShader
    phase 1
    fixed-function
}

include "../../planet/profiles/planet-classes-glsl.profile"
include "../../markup/shaders/markup-classes-glsl.profile"
