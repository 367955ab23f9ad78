# The marker's own profile for GLSL devices: its shader class.
profile marker-glsl
include "marker-classes-glsl.profile"
