#version 130
// A chunk's height at the destination texel: the source map sampled in the part of it
// that the chunk covers (PlanetUpscaleSourceRect: width, height, left, top), moved from
// the source's height range into the destination's (both in metres relative to the
// planet's radius; the maps hold fractions of them).
//   BICUBIC 1   a Catmull-Rom spline through the 4 x 4 texels around the sample point,
//               texels past the map's edge extrapolated linearly (2 x edge - the texel
//               as far inside); 0: the map's own filtering
//   NOISE 1     plus gradient noise of the chunk's level: the octave whose cells are a
//               chunk of the level divided by the noise frequency, taken in the texture
//               group's square, times the amplitude and the noise height range; the
//               sum kept within the planet's displacement range
uniform sampler2D PlanetUpscaleSourceMap0;
uniform vec4 PlanetUpscaleSourceRect;
uniform vec4 PlanetUpscaleSourceHeightRange;
uniform vec4 BicubicDestinationHeightRange;

#if BICUBIC
float sourceTexel(ivec2 at, ivec2 size)
{
    ivec2 inside = clamp(at, ivec2(0), size - 1);
    ivec2 mirrored = clamp(2 * inside - at, ivec2(0), size - 1);
    return 2.0 * texelFetch(PlanetUpscaleSourceMap0, inside, 0).r - texelFetch(PlanetUpscaleSourceMap0, mirrored, 0).r;
}

float catmullRom(float a, float b, float c, float d, float t)
{
    return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t +
                  (3.0 * b - a - 3.0 * c + d) * t * t * t);
}

float sourceHeight(vec2 uv)
{
    ivec2 size = textureSize(PlanetUpscaleSourceMap0, 0);
    vec2 at = uv * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 t = at - floor(at);
    float rows[4];
    for (int j = 0; j < 4; ++j) {
        ivec2 row = base + ivec2(-1, j - 1);
        rows[j] = catmullRom(sourceTexel(row, size), sourceTexel(row + ivec2(1, 0), size),
                             sourceTexel(row + ivec2(2, 0), size), sourceTexel(row + ivec2(3, 0), size), t.x);
    }
    return catmullRom(rows[0], rows[1], rows[2], rows[3], t.y);
}
#else
float sourceHeight(vec2 uv)
{
    return texture2D(PlanetUpscaleSourceMap0, uv).r;
}
#endif

#if NOISE
// 256 entries each: the permutation in red (0..255 as 0..1) and the gradients in red
// and green (-1..1 as 0..1).
uniform sampler2D PlanetNoisePermutationTexture;
uniform sampler2D PlanetNoiseGradientTexture;
uniform mat4 PlanetChunkToGroupMatrix;
uniform float PlanetHeightNoiseFrequency;
uniform float PlanetHeightNoiseAmplitude;
uniform float NoiseHeightRange;
uniform int PlanetHeightNoiseLevel;
uniform vec4 PlanetDisplacementRange;

int permutation(int i)
{
    return int(texelFetch(PlanetNoisePermutationTexture, ivec2(i & 255, 0), 0).r * 255.0 + 0.5);
}

float corner(ivec2 cell, vec2 offset)
{
    vec2 gradient = texelFetch(PlanetNoiseGradientTexture, ivec2(permutation(permutation(cell.x) + cell.y), 0), 0).rg;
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

float heightNoise()
{
    vec2 group = (PlanetChunkToGroupMatrix * vec4(gl_TexCoord[0].xy, 0.0, 1.0)).xy;
    float cells = exp2(float(PlanetHeightNoiseLevel)) * PlanetHeightNoiseFrequency;
    return gradientNoise(group * cells) * PlanetHeightNoiseAmplitude * NoiseHeightRange;
}
#endif

void main()
{
    vec2 at = PlanetUpscaleSourceRect.zw + gl_TexCoord[0].xy * PlanetUpscaleSourceRect.xy;
    float metres = mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y, sourceHeight(at));
#if NOISE
    metres = clamp(metres + heightNoise(), PlanetDisplacementRange.x, PlanetDisplacementRange.y);
#endif
    float height = (metres - BicubicDestinationHeightRange.x) /
                   (BicubicDestinationHeightRange.y - BicubicDestinationHeightRange.x);
    gl_FragColor = vec4(height, height, height, 1.0);
}
