#version 130
// The height at the destination texel: a Catmull-Rom spline through the 4 x 4 source
// texels around the sample point in the source's part, texels past the source's edge
// extrapolated linearly from it (2 x edge - the texel as far inside), moved from the
// source's height range into the destination's.
uniform sampler2D PlanetUpscaleSourceMap0;
uniform vec4 PlanetUpscaleSourceRect;
uniform vec4 PlanetUpscaleSourceHeightRange;
uniform vec4 BicubicDestinationHeightRange;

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

void main()
{
    ivec2 size = textureSize(PlanetUpscaleSourceMap0, 0);
    vec2 at = (PlanetUpscaleSourceRect.zw + gl_TexCoord[0].xy * PlanetUpscaleSourceRect.xy) * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 t = at - floor(at);
    float rows[4];
    for (int j = 0; j < 4; ++j) {
        ivec2 row = base + ivec2(-1, j - 1);
        rows[j] = catmullRom(sourceTexel(row, size), sourceTexel(row + ivec2(1, 0), size),
                             sourceTexel(row + ivec2(2, 0), size), sourceTexel(row + ivec2(3, 0), size), t.x);
    }
    float source = catmullRom(rows[0], rows[1], rows[2], rows[3], t.y);
    float metres = mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y, source);
    float height = (metres - BicubicDestinationHeightRange.x) /
                   (BicubicDestinationHeightRange.y - BicubicDestinationHeightRange.x);
    gl_FragColor = vec4(height, height, height, 1.0);
}
