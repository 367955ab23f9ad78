#version 130
// A chunk's cloud map from its texture group's generated base map: the chunk's
// rectangle of the base map (CloudSampleSettings: its corner and extent in the group's
// square) filtered over the whole destination, with detail the base map is too coarse
// to hold: the layer's fractal noise continued past its own octaves for CloudNoiseLevel
// further octaves (each twice as fine and half as strong as the one before), scaled by
// CloudDetailScale and the layer's amplitude; the sum kept within 0..1.
// The noise textures hold 256 entries each: the permutation in red (0..255 as 0..1),
// the gradients in red and green (-1..1 as 0..1).
uniform sampler2D sourceCloudMap;
uniform sampler2D permsampler;
uniform sampler2D gradsampler;
uniform vec4 CloudSampleSettings;
uniform float CloudDetailScale;
uniform int CloudNoiseLevel;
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
    vec2 square = CloudSampleSettings.xy + gl_TexCoord[0].xy * CloudSampleSettings.zw;
    float strength = exp2(-CloudNoiseOctaves);
    float frequency = CloudNoiseFrequency * exp2(CloudNoiseOctaves);
    float detail = 0.0;
    for (int octave = 0; octave < CloudNoiseLevel; ++octave) {
        detail += strength * gradientNoise(square * frequency);
        strength *= 0.5;
        frequency *= 2.0;
    }
    float base = texture(sourceCloudMap, square).r;
    gl_FragColor = vec4(clamp(base + CloudDetailScale * CloudNoiseAmplitude * detail, 0.0, 1.0), 0.0, 0.0, 1.0);
}
