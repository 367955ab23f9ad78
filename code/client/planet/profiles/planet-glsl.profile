# The planet's shader profile for OpenGL: its shader classes in a profile of their own.
profile planet-profile-glsl
include "planet-classes-glsl.profile"
