# The main program's shader profile for OpenGL ("halvoran-profile-glsl"), the one its
# scene context draws with: the user interface's GLSL classes (vertex-coloured quads
# and lines and textured quads in screen space, faded by the control's opacity), the
# planet's shader classes and the markup's hoop and pole classes.
profile halvoran-profile-glsl

include "../../ui/shaders/ui-classes-glsl.profile"
include "../../planet/profiles/planet-classes-glsl.profile"
include "../../markup/shaders/markup-classes-glsl.profile"
