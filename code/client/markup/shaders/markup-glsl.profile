# The markup's shader profile for GLSL devices: its hoop and pole shader classes in a
# profile of their own.
profile markup-glsl
include "markup-classes-glsl.profile"
