# The demo planet's scene profile for OpenGL, compiled under the application's main
# profile's name ("halvoran-profile-glsl"), so that the renderers that draw only for the
# main profile (the ocean) draw in the demo: the planet's shader classes.
profile halvoran-profile-glsl

include "../../planet/profiles/planet-classes-glsl.profile"
