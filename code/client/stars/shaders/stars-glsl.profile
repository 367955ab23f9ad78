# The star field's own profile for GLSL devices: its shader classes.
profile stars-glsl
include "stars-classes-glsl.profile"
