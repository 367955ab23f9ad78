#version 130
// A chunk's height at the destination texel: the source map sampled in the part of it
// that the chunk covers (PlanetUpscaleSourceRect: width, height, left, top), moved from
// the source's height range into the destination's (both in metres relative to the
// planet's radius; the maps hold fractions of them).
//   BICUBIC 1   a Catmull-Rom spline through the 4 x 4 texels around the sample point,
//               texels past the map's edge extrapolated linearly (2 x edge - the texel
//               as far inside); 0: the map's own filtering
//   NEIGHBOURS 1  (with BICUBIC) texels past an edge of the centre map near which the
//               part lies come from the neighbour's map across it: up to four maps in
//               a 2 x 2 block (cell x + 2y) around the centre cell PlanetUpscaleCentre,
//               each with its part, its matrix into its group's square (in texels) and
//               whether its axes are exchanged; each in metres of its own range
//   NOISE 1     plus gradient noise of the chunk's level: the octave whose cells are a
//               chunk of the level divided by the noise frequency, taken in the texture
//               group's square, times the amplitude and the noise height range; the
//               sum kept within the planet's displacement range
uniform sampler2D PlanetUpscaleSourceMap0;
uniform vec4 BicubicDestinationHeightRange;
#if NEIGHBOURS
uniform sampler2D PlanetUpscaleSourceMap1;
uniform sampler2D PlanetUpscaleSourceMap2;
uniform sampler2D PlanetUpscaleSourceMap3;
uniform vec4 PlanetUpscaleCentre;
uniform vec4 PlanetUpscaleSourceRect[4];
uniform vec4 PlanetUpscaleSourceHeightRange[4];
uniform mat4 PlanetUpscaleSourceMatrix[4];
uniform int PlanetUpscaleSourceSwapped[4];
#else
uniform vec4 PlanetUpscaleSourceRect;
uniform vec4 PlanetUpscaleSourceHeightRange;
#endif

#if NEIGHBOURS
// Map k holds the cell of the block that lies k's way from the centre cell: 0 the
// centre, 1 across x, 2 across y, 3 across both (GPUHeightModifier binds the cell whose
// index is the centre's xor k), and the parts, ranges, matrices and swaps follow the
// maps. The centre, which every texel reads, thus needs no choice of map.

// The metres of a value of map k.
float metres(int k, float value)
{
    return mix(PlanetUpscaleSourceHeightRange[k].x, PlanetUpscaleSourceHeightRange[k].y, value);
}

// The height in metres at a texel of the centre map's grid: inside it, from it; past
// an edge near which the part lies, from the neighbour's map across it (the texel's
// place in the neighbour's square taken through its matrix and into the part of its
// map); past any other edge, or one with no cell of the block beyond it, extrapolated
// linearly.
// The rasteriser that draws the tests runs both sides of every branch and every
// operand of a choice, even where the condition is the same for the whole draw. So
// each texel works out the texels of all three cases with arithmetic and choices
// alone and fetches each once: twice from the centre (the texel, clamped into the map,
// and its mirror) and once from each neighbour's map, where a helper reading "the
// map of cell n" would fetch from all four maps at every use.
float sourceTexel(ivec2 at, ivec2 size)
{
    ivec2 step = ivec2(at.x < 0 ? -1 : (at.x >= size.x ? 1 : 0), at.y < 0 ? -1 : (at.y >= size.y ? 1 : 0));
    ivec2 inside = clamp(at, ivec2(0), size - 1);
    float centre = metres(0, texelFetch(PlanetUpscaleSourceMap0, inside, 0).r);
    float mirror = metres(0, texelFetch(PlanetUpscaleSourceMap0, clamp(2 * inside - at, ivec2(0), size - 1), 0).r);
    vec4 part = PlanetUpscaleSourceRect[0];
    bool nearLowX = part.z <= 1.0 / 512.0, nearLowY = part.w <= 1.0 / 512.0;
    bool nearHighX = part.z + part.x >= 255.0 / 256.0, nearHighY = part.w + part.y >= 255.0 / 256.0;
    bool used = (step.x < 0 && nearLowX) || (step.x > 0 && nearHighX) || (step.y < 0 && nearLowY) ||
                (step.y > 0 && nearHighY);
    // From the centre's column (row) of the block the other one lies this way.
    ivec2 toward = ivec2(1) - 2 * ivec2(PlanetUpscaleCentre.xy);
    bool held = (step.x == 0 || step.x == toward.x) && (step.y == 0 || step.y == toward.y);
    int k = (step.x != 0 ? 1 : 0) + (step.y != 0 ? 2 : 0);
    vec2 place = (PlanetUpscaleSourceMatrix[k] * vec4(vec2(at - step * size), 0.0, 1.0)).xy;
    place = PlanetUpscaleSourceSwapped[k] != 0 ? place.yx : place;
    vec4 cellPart = PlanetUpscaleSourceRect[k];
    vec2 unit = cellPart.zw + (floor(place + 0.1) + 0.5) / vec2(size) * cellPart.xy;
    ivec2 size1 = textureSize(PlanetUpscaleSourceMap1, 0), size2 = textureSize(PlanetUpscaleSourceMap2, 0),
          size3 = textureSize(PlanetUpscaleSourceMap3, 0);
    ivec2 texel = ivec2(floor(unit * vec2(k == 1 ? size1 : (k == 2 ? size2 : size3))));
    float across1 = texelFetch(PlanetUpscaleSourceMap1, clamp(texel, ivec2(0), size1 - 1), 0).r;
    float across2 = texelFetch(PlanetUpscaleSourceMap2, clamp(texel, ivec2(0), size2 - 1), 0).r;
    float across3 = texelFetch(PlanetUpscaleSourceMap3, clamp(texel, ivec2(0), size3 - 1), 0).r;
    float neighbour = metres(k, k == 1 ? across1 : (k == 2 ? across2 : across3));
    return step == ivec2(0) ? centre : (used && held ? neighbour : 2.0 * centre - mirror);
}

float catmullRom(float a, float b, float c, float d, float t)
{
    return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t +
                  (3.0 * b - a - 3.0 * c + d) * t * t * t);
}

// The metres at a point of the centre map's square.
float sourceMetres(vec2 uv)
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
#elif BICUBIC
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

float sourceMetres(vec2 uv)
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
    return mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y,
               catmullRom(rows[0], rows[1], rows[2], rows[3], t.y));
}
#else
float sourceMetres(vec2 uv)
{
    return mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y,
               texture2D(PlanetUpscaleSourceMap0, uv).r);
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
#if NEIGHBOURS
    vec4 part = PlanetUpscaleSourceRect[0];
#else
    vec4 part = PlanetUpscaleSourceRect;
#endif
    float metres = sourceMetres(part.zw + gl_TexCoord[0].xy * part.xy);
#if NOISE
    metres = clamp(metres + heightNoise(), PlanetDisplacementRange.x, PlanetDisplacementRange.y);
#endif
    float height = (metres - BicubicDestinationHeightRange.x) /
                   (BicubicDestinationHeightRange.y - BicubicDestinationHeightRange.x);
    gl_FragColor = vec4(height, height, height, 1.0);
}
