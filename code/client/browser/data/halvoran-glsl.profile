# The main program's shader profile for OpenGL ("halvoran-profile-glsl"), the one its
# scene context draws with: the user interface's GLSL classes (vertex-coloured quads
# and lines and textured quads in screen space, faded by the control's opacity), the
# planet's shader classes, the markup's hoop and pole classes, the star field's
# classes (the world's sky), the marker's class (the world's cities), the cloud
# layer's class (the world's clouds) and the dinosaurs' skinned class (the world's herd).
profile halvoran-profile-glsl

include "../../ui/shaders/ui-classes-glsl.profile"
include "../../planet/profiles/planet-classes-glsl.profile"
include "../../markup/shaders/markup-classes-glsl.profile"
include "../../stars/shaders/stars-classes-glsl.profile"
include "../../clickable/shaders/marker-classes-glsl.profile"
include "../../clouds/shaders/clouds-classes-glsl.profile"
include "../../dinosaurs/shaders/dinosaur-classes-glsl.profile"

# The scene's buffers at the window's size, where the camera layer's scene draws and
# the planet's atmosphere reads it ("scene-color-1" and "scene-target-1": the buffers
# of the scene-buffer setting without supersampling, which the main program switches
# on). The colour is double-buffered: the atmosphere reads the drawn scene from one
# image and draws the sky over it into the other.
render-texture scene-color-1 { extent-scaled 1 format CPixelFormatRGBA8 minFilter FilterNearest magFilter FilterNearest
                               wrap WrapClampToEdge WrapClampToEdge double-buffered }
render-buffer scene-depth { extent-scaled 1 format CPixelFormatD24S8 }
render-target scene-target-1 { color scene-color-1 depth scene-depth }

# The finished scene copied onto the window, as it is.
shader-class-type picture-copy {
    description "A picture copied onto the target"
    fields { Vec2f Position }
}

shader-class picture-copy-glsl {
    shader-class-type picture-copy
    phase 1
    glsl {
        vertex "scene-copy.vert"
        fragment "scene-copy.frag"
    }
}

shader scene-copy {
    shader-class-type picture-copy
    states {
        set StateBlending = false
        set StateDepthTest = false
        set StateDepthWrite = false
        set StateCullBackFacing = false
    }
}

# The frame of the camera layer's scene: drawn into the scene's buffers (first of all),
# then, after everything else, the image last drawn into is copied onto the target the
# scene was to draw into.
renderable scene-begin {
    phase 1
    save-target
    set-target scene-target-1
    clear { color depth }
}

# 4294967280 is 0xFFFFFFF0: after every phase the scene draws in, before the profile's own.
renderable scene-finish {
    phase 4294967280
    swap-buffers scene-color-1
}

renderable scene-present {
    phase 4294967281
    restore-target
    set-sampler sceneColormap scene-color-1
    render-quad { shader scene-copy }
}
