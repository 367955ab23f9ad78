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
//               a 2 x 2 block around the centre cell PlanetUpscaleCentre (x, y), map k
//               the cell k's way from it (0 the centre, 1 across x, 2 across y, 3 across
//               both), each with its part, its matrix into its group's square (in
//               texels) and whether its axes are exchanged; each in metres of its own
//               range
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
// The rasteriser that draws the tests (llvmpipe) runs both sides of every branch and
// every operand of a choice, even where the condition is the same for the whole draw,
// so the cost is the work that every texel does. Hence GPUHeightModifier binds the
// centre, which every texel reads, as map 0 (no choice of map); a texel works out the
// texels of its cases with arithmetic and choices and fetches each once (where a
// helper reading "the map of cell n" would fetch from all four maps at every call);
// and only the texels of the spline that can lie past an edge do the work of crossing
// it, which leaves 48 fetches a pixel in place of 256.

// The metres of a value of map k.
float metres(int k, float value)
{
    return mix(PlanetUpscaleSourceHeightRange[k].x, PlanetUpscaleSourceHeightRange[k].y, value);
}

// The height in metres at a texel of the centre map's grid: inside it, from it; past
// an edge near which the part lies, from the neighbour's map across it (the texel's
// place in the neighbour's square taken through its matrix and into the part of its
// map); past any other edge, or one with no cell of the block beyond it, extrapolated
// linearly. crossX (crossY): whether the texel can lie past the left or right (upper or
// lower) edge; constants, so that the fetches of cases that cannot arise fall away.
float sourceTexel(ivec2 at, ivec2 size, bool crossX, bool crossY)
{
    ivec2 step = ivec2(crossX ? (at.x < 0 ? -1 : (at.x >= size.x ? 1 : 0)) : 0,
                       crossY ? (at.y < 0 ? -1 : (at.y >= size.y ? 1 : 0)) : 0);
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
    int k = crossX && crossY ? (step.x != 0 ? 1 : 0) + (step.y != 0 ? 2 : 0) : (crossX ? 1 : 2);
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

// The spline through four texels taken in the reverse order when reversed.
float catmullRom(vec4 texels, bool reversed, float t)
{
    vec4 v = reversed ? texels.wzyx : texels;
    return catmullRom(v.x, v.y, v.z, v.w, t);
}

// The spline along row n of the walk (below): its first two texels can lie past the
// left or right edge, and all four past the upper or lower one when crossY.
float walkedRow(ivec2 first, ivec2 way, int n, ivec2 size, bool crossY, bool reversed, float t)
{
    ivec2 at = first + ivec2(0, way.y * n);
    vec4 texels = vec4(sourceTexel(at, size, true, crossY), sourceTexel(at + ivec2(way.x, 0), size, true, crossY),
                       sourceTexel(at + ivec2(2 * way.x, 0), size, false, crossY),
                       sourceTexel(at + ivec2(3 * way.x, 0), size, false, crossY));
    return catmullRom(texels, reversed, t);
}

// The metres at a point of the centre map's square. The 4 x 4 texels of the spline are
// walked from the side of the map (left or right, top or bottom) that the point lies
// nearer: in a map of 4 texels or more only the first two columns (rows) of the walk
// can lie past an edge.
float sourceMetres(vec2 uv)
{
    ivec2 size = textureSize(PlanetUpscaleSourceMap0, 0);
    vec2 at = uv * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 t = at - floor(at);
    bvec2 high = greaterThanEqual(base, size / 2);
    ivec2 way = ivec2(high.x ? -1 : 1, high.y ? -1 : 1);
    ivec2 first = base + ivec2(high.x ? 2 : -1, high.y ? 2 : -1);
    vec4 rows = vec4(walkedRow(first, way, 0, size, true, high.x, t.x), walkedRow(first, way, 1, size, true, high.x, t.x),
                     walkedRow(first, way, 2, size, false, high.x, t.x),
                     walkedRow(first, way, 3, size, false, high.x, t.x));
    return catmullRom(rows, high.y, t.y);
}
#elif BICUBIC
float catmullRom(float a, float b, float c, float d, float t)
{
    return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t +
                  (3.0 * b - a - 3.0 * c + d) * t * t * t);
}

// The spline through the 4 x 4 texels around the point, a texel past an edge of the map
// extrapolated linearly (2 x the edge's texel - the texel as far inside). Every texel
// that reads, inside the map or mirrored into it, lies among the 4 x 4 texels of the map
// from `corner`, so each is fetched once (16 fetches a pixel in place of 32) and the
// spline's texels are picked from them.
float sourceMetres(vec2 uv)
{
    ivec2 size = textureSize(PlanetUpscaleSourceMap0, 0);
    vec2 at = uv * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 t = at - floor(at);
    ivec2 corner = clamp(base - 1, ivec2(0), max(size - 4, ivec2(0)));
    vec4 window[4];
    for (int j = 0; j < 4; ++j) {
        int y = min(corner.y + j, size.y - 1);
        window[j] = vec4(texelFetch(PlanetUpscaleSourceMap0, ivec2(corner.x, y), 0).r,
                         texelFetch(PlanetUpscaleSourceMap0, ivec2(min(corner.x + 1, size.x - 1), y), 0).r,
                         texelFetch(PlanetUpscaleSourceMap0, ivec2(min(corner.x + 2, size.x - 1), y), 0).r,
                         texelFetch(PlanetUpscaleSourceMap0, ivec2(min(corner.x + 3, size.x - 1), y), 0).r);
    }
    // Per axis, the spline's texels inside the map and mirrored into it, as places in
    // the window.
    ivec4 columns = ivec4(base.x - 1) + ivec4(0, 1, 2, 3), rows = ivec4(base.y - 1) + ivec4(0, 1, 2, 3);
    ivec4 insideX = clamp(columns, ivec4(0), ivec4(size.x - 1));
    ivec4 insideY = clamp(rows, ivec4(0), ivec4(size.y - 1));
    ivec4 mirroredX = clamp(clamp(2 * insideX - columns, ivec4(0), ivec4(size.x - 1)) - corner.x, ivec4(0), ivec4(3));
    ivec4 mirroredY = clamp(clamp(2 * insideY - rows, ivec4(0), ivec4(size.y - 1)) - corner.y, ivec4(0), ivec4(3));
    insideX = clamp(insideX - corner.x, ivec4(0), ivec4(3));
    insideY = clamp(insideY - corner.y, ivec4(0), ivec4(3));
    float spline[4];
    for (int j = 0; j < 4; ++j) {
        vec4 inside = window[insideY[j]], mirrored = window[mirroredY[j]];
        spline[j] = catmullRom(2.0 * inside[insideX.x] - mirrored[mirroredX.x], 2.0 * inside[insideX.y] - mirrored[mirroredX.y],
                               2.0 * inside[insideX.z] - mirrored[mirroredX.z], 2.0 * inside[insideX.w] - mirrored[mirroredX.w],
                               t.x);
    }
    return mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y,
               catmullRom(spline[0], spline[1], spline[2], spline[3], t.y));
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
