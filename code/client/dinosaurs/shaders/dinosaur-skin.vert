#version 130
// A skinned vertex: its position and normal blended over the palette matrices of up to
// four joints (BlendIndices), weighted by BlendWeight; the weight of the last joint is
// what the given weights leave of 1 (one weight: the second joint takes the rest), as
// the device's own skinning counts them. The palette brings the vertex into the drawn
// world, which the world-view-projection matrix then places.
uniform mat4 StateWorldViewProjectionMatrix;
uniform mat4 StateWorldViewMatrix;
uniform mat4 StatePaletteMatrix[32];
uniform int StatePaletteMatrixCount;
in vec4 BlendWeight;
in vec4 BlendIndices;
out vec3 viewNormal;

mat4 joint(float index)
{
    int i = int(index + 0.5);
    return i < StatePaletteMatrixCount ? StatePaletteMatrix[i] : mat4(1.0);
}

void main()
{
    vec4 weights = BlendWeight;
    float rest = 1.0 - dot(weights, vec4(1.0));
    if (weights.y == 0.0)
        weights.y = rest;
    else
        weights.w += rest;
    mat4 blended = joint(BlendIndices.x) * weights.x + joint(BlendIndices.y) * weights.y +
                   joint(BlendIndices.z) * weights.z + joint(BlendIndices.w) * weights.w;
    viewNormal = (StateWorldViewMatrix * (blended * vec4(gl_Normal, 0.0))).xyz;
    gl_Position = StateWorldViewProjectionMatrix * (blended * vec4(gl_Vertex.xyz, 1.0));
}
