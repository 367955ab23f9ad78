#version 130
// A texture group's base cloud map: fractal gradient noise taken in the group's square
// (the chunk's texture coordinate carried there by PlanetChunkToGroupMatrix), the first
// octave's cells a group's square divided by the noise frequency, each further octave
// twice as fine and half as strong; the map holds the noise minimum plus the amplitude
// times the sum, kept within 0..1.
// The noise textures hold 256 entries each: the permutation in red (0..255 as 0..1),
// the gradients in red and green (-1..1 as 0..1).
uniform sampler2D permsampler;
uniform sampler2D gradsampler;
uniform mat4 PlanetChunkToGroupMatrix;
uniform float CloudNoiseMinimum;
uniform float CloudNoiseFrequency;
uniform float CloudNoiseAmplitude;
uniform float CloudNoiseOctaves;

int permutation(int i)
{
    return int(texelFetch(permsampler, ivec2(i & 255, 0), 0).r * 255.0 + 0.5);
}

float corner(ivec2 cell, vec2 offset)
{
    vec2 gradient = texelFetch(gradsampler, ivec2(permutation(permutation(cell.x) + cell.y), 0), 0).rg;
    return dot(gradient * 2.0 - 1.0, offset);
}

float gradientNoise(vec2 p)
{
    ivec2 cell = ivec2(floor(p));
    vec2 f = p - floor(p);
    vec2 fade = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float bottom = mix(corner(cell, f), corner(cell + ivec2(1, 0), f - vec2(1.0, 0.0)), fade.x);
    float top = mix(corner(cell + ivec2(0, 1), f - vec2(0.0, 1.0)), corner(cell + ivec2(1, 1), f - vec2(1.0, 1.0)), fade.x);
    return mix(bottom, top, fade.y);
}

void main()
{
    vec2 square = (PlanetChunkToGroupMatrix * vec4(gl_TexCoord[0].xy, 0.0, 1.0)).xy;
    float sum = 0.0;
    float strength = 1.0;
    float frequency = CloudNoiseFrequency;
    for (int octave = 0; octave < int(CloudNoiseOctaves); ++octave) {
        sum += strength * gradientNoise(square * frequency);
        strength *= 0.5;
        frequency *= 2.0;
    }
    gl_FragColor = vec4(clamp(CloudNoiseMinimum + CloudNoiseAmplitude * sum, 0.0, 1.0), 0.0, 0.0, 1.0);
}
