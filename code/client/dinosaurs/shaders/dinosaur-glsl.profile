# The dinosaurs' own profile for GLSL devices: their skinned shader class.
profile dinosaur-glsl
include "dinosaur-classes-glsl.profile"
