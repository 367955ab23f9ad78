// The blend programs' vertex stage on the generic path: the base vertex (stream 0) plus,
// for each of the "blendCount" largest weights, that weight times its shape's offsets,
// which shape stream s hands in as "Position<s>" and "Normal<s>".
uniform mat4 StateWorldViewProjectionMatrix;
uniform mat4 StateWorldViewMatrix;
uniform float blendWeight[6];
uniform int blendCount;
attribute vec3 Position1;
attribute vec3 Position2;
attribute vec3 Position3;
attribute vec3 Position4;
attribute vec3 Position5;
attribute vec3 Position6;
attribute vec3 Normal1;
attribute vec3 Normal2;
attribute vec3 Normal3;
attribute vec3 Normal4;
attribute vec3 Normal5;
attribute vec3 Normal6;
varying vec3 eyeNormal;

void main()
{
    vec3 offsets[6];
    offsets[0] = Position1;
    offsets[1] = Position2;
    offsets[2] = Position3;
    offsets[3] = Position4;
    offsets[4] = Position5;
    offsets[5] = Position6;
    vec3 turns[6];
    turns[0] = Normal1;
    turns[1] = Normal2;
    turns[2] = Normal3;
    turns[3] = Normal4;
    turns[4] = Normal5;
    turns[5] = Normal6;
    vec3 position = gl_Vertex.xyz;
    vec3 normal = gl_Normal;
    for (int i = 0; i < 6; ++i) {
        if (i >= blendCount)
            break;
        position += blendWeight[i] * offsets[i];
        normal += blendWeight[i] * turns[i];
    }
    gl_Position = StateWorldViewProjectionMatrix * vec4(position, 1.0);
    eyeNormal = (StateWorldViewMatrix * vec4(normal, 0.0)).xyz;
}
