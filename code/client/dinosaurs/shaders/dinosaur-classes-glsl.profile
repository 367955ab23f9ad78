# The dinosaurs' skinned shader class for GLSL devices, added to the profile that
# includes this file (the dinosaurs' own, "dinosaur-glsl.profile", or the
# application's): a skin node's mesh drawn with the palette of its joints' matrices,
# each vertex blended over up to four joints, in the hide's colour lit from the eye.
shader-class-type dinosaur-skin {
    description "A skinned mesh moved by its joints' palette matrices"
    fields { Vec3f Position Vec3f Normal float BlendWeight Vec4b BlendIndices }
}
shader-class dinosaur-skin-glsl {
    shader-class-type dinosaur-skin
    phase 1
    glsl {
        vertex "dinosaur-skin.vert"
        fragment "dinosaur-skin.frag"
    }
}
