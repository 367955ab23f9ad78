# The ring surface shader for GLSL devices: the annulus in the ring's diffuse colour,
# full on the side the star lights and darker on the shadow side.
profile rings-glsl

# The values the ring passes to its shaders.
state float RingsStarSide { description "Where the star lies across the view, 0 behind to 1 ahead" }
state float RingsLitSide { description "1 while the viewer sees the side the star lights" }
state float RingsBackScatteredBrightness { default 1 description "Brightness of the light scattered back" }
state float RingsForwardScatteredBrightness { default 1 description "Brightness of the light scattered forward" }
state float RingsRockFadeStart { description "Where the rocks begin to fade in" }
state float RingsRockFadeEnd { default 1 description "Where the rocks have faded in" }
shader-class-type RingShader {
    description "A planetary ring: an annulus with a texture coordinate across it"
    fields { Vec3f Position Vec2f Texture }
}
shader-class ring-surface {
    shader-class-type RingShader
    phase 9
    priority 1
    glsl {
        vertex "ring.vert"
        fragment { "ring.frag" }
    }
}
