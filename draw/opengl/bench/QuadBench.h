// What the OpenGL benchmarks share: a field of small quad models, each with its own
// world matrix, made through the device and again as plain GL buffers for the direct
// calls; and the run that prints the ratio of the best wall times of the device side
// and the direct side.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include <GL/gl.h>

#include "GLWindowDevice.h"

namespace ZDraw {

struct QuadField {
    std::vector<ZUtils::Ptr<Model>> models;
    std::vector<Matrix4f> worlds;
    // The same geometry in buffers of its own for the direct calls.
    std::vector<GLuint> vertexBuffers;
    std::vector<GLuint> indexBuffers;
};

// `count` quads in rows of 100 across the view, each drawn as 6 indices over 4 vertices.
QuadField makeQuadField(GLWindowDevice& device, int count);

// Runs the benchmarks named on the command line (all by default), then prints
// "<models> models a frame: <label> <ms> ms, direct GL <ms> ms, ratio <r>" from the best
// runs of `ours` and "DirectGL"; `release` lets go of the scene before shutdown.
int runRatioBenchmarks(int argc, char** argv, const char* ours, const char* label, int models,
                       const std::function<void()>& release);

} // namespace ZDraw
