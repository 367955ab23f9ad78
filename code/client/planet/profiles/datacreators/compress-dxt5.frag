#version 130
#extension GL_ARB_explicit_attrib_location : require
// One DXT5 (BC3) block of the source map a fragment: the fragment at (x, y) of the block
// texture (a quarter of the map's extent) encodes the map's texels (4x .. 4x + 3,
// 4y .. 4y + 3) and writes the block's 16 bytes as four little-endian words.
// YCOCG 0: the map's red, green, blue and alpha as they are (a normal map).
// YCOCG 1: the map's colour as YCoCg: luma Y = (r + 2g + b) / 4 in alpha, the chroma
// Co = (r - b) / 2 and Cg = (2g - r - b) / 4, each times the block's scale s (1, 2 or
// 4) plus 0.5, in red and green, and (s - 1) x 8 / 255 in blue. The colour comes back
// as r = Y + Co - Cg, g = Y + Cg, b = Y - Co - Cg with Co = (red - 0.5) / s and
// Cg = (green - 0.5) / s, s = blue x 255 / 8 + 1; the map's alpha is not kept.
// The colour endpoints are the ends of the texels' spread along their principal axis,
// the alpha endpoints the largest and smallest alpha; every texel takes the nearest
// value of each palette.
#if YCOCG
uniform sampler2D CompressColourSourceMap;
#define SOURCE CompressColourSourceMap
#else
uniform sampler2D CompressNormalSourceMap;
#define SOURCE CompressNormalSourceMap
#endif

layout(location = 0) out uvec4 Block;

// The block's texels, 0 to 255 a component; rgb the colour to encode, a the alpha.
vec4 texels[16];

ivec3 expand565(uint c)
{
    int r = int((c >> 11u) & 31u), g = int((c >> 5u) & 63u), b = int(c & 31u);
    return ivec3((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

uint pack565(vec3 c)
{
    ivec3 v = clamp(ivec3(floor(c + 0.5)), 0, 255);
    ivec3 q = (v * ivec3(31, 63, 31) + 127) / 255;
    return uint((q.r << 11) | (q.g << 5) | q.b);
}

// Alpha: endpoints in the first word's low half, the 48 index bits after them.
uvec2 encodeAlpha()
{
    int high = 0, low = 255;
    int alphas[16];
    for (int i = 0; i < 16; ++i) {
        alphas[i] = clamp(int(floor(texels[i].a + 0.5)), 0, 255);
        high = max(high, alphas[i]);
        low = min(low, alphas[i]);
    }
    int palette[8];
    palette[0] = high;
    palette[1] = low;
    for (int i = 1; i < 7; ++i)
        palette[i + 1] = ((7 - i) * high + i * low) / 7;
    uint lowBits = 0u, highBits = 0u;
    for (int i = 0; i < 16; ++i) {
        int best = 0;
        for (int j = 1; j < 8; ++j)
            if (abs(palette[j] - alphas[i]) < abs(palette[best] - alphas[i]))
                best = j;
        // With equal endpoints every index gives the same value: index 0.
        uint index = high > low ? uint(best) : 0u;
        int at = 3 * i;
        if (at >= 32) {
            highBits |= index << uint(at - 32);
        } else {
            lowBits |= index << uint(at);
            if (at > 29)
                highBits |= index >> uint(32 - at);
        }
    }
    return uvec2(uint(high) | (uint(low) << 8u) | (lowBits << 16u), (lowBits >> 16u) | (highBits << 16u));
}

// Colour: the two 5:6:5 endpoints in the first word, the 2-bit indices in the second.
uvec2 encodeColour()
{
    vec3 mean = vec3(0.0);
    for (int i = 0; i < 16; ++i)
        mean += texels[i].rgb;
    mean /= 16.0;
    mat3 cov = mat3(0.0);
    for (int i = 0; i < 16; ++i) {
        vec3 d = texels[i].rgb - mean;
        cov += outerProduct(d, d);
    }
    // Start from the channel of largest spread, so that a spread at right angles to
    // (1, 1, 1) does not vanish.
    vec3 axis = cov[0][0] >= cov[1][1] && cov[0][0] >= cov[2][2] ? vec3(1.0, 0.0, 0.0)
              : cov[1][1] >= cov[2][2]                          ? vec3(0.0, 1.0, 0.0)
                                                                : vec3(0.0, 0.0, 1.0);
    for (int step = 0; step < 8; ++step) {
        vec3 next = cov * axis;
        float len = length(next);
        if (len < 1e-6)
            break;
        axis = next / len;
    }
    float low = 1e30, high = -1e30;
    for (int i = 0; i < 16; ++i) {
        float t = dot(texels[i].rgb - mean, axis);
        low = min(low, t);
        high = max(high, t);
    }
    uint c0 = pack565(mean + high * axis), c1 = pack565(mean + low * axis);
    // The first endpoint is the larger word: a block of four colours.
    if (c0 < c1) {
        uint swap = c0;
        c0 = c1;
        c1 = swap;
    }
    ivec3 palette[4];
    palette[0] = expand565(c0);
    palette[1] = expand565(c1);
    palette[2] = (2 * palette[0] + palette[1]) / 3;
    palette[3] = (palette[0] + 2 * palette[1]) / 3;
    uint bits = 0u;
    if (c0 != c1) {
        for (int i = 0; i < 16; ++i) {
            ivec3 texel = clamp(ivec3(floor(texels[i].rgb + 0.5)), 0, 255);
            int best = 0;
            ivec3 d = palette[0] - texel;
            int nearest = d.r * d.r + d.g * d.g + d.b * d.b;
            for (int j = 1; j < 4; ++j) {
                d = palette[j] - texel;
                int distance = d.r * d.r + d.g * d.g + d.b * d.b;
                if (distance < nearest) {
                    nearest = distance;
                    best = j;
                }
            }
            bits |= uint(best) << uint(2 * i);
        }
    }
    return uvec2(c0 | (c1 << 16u), bits);
}

void main()
{
    ivec2 origin = ivec2(gl_FragCoord.xy) * 4;
    for (int i = 0; i < 16; ++i)
        texels[i] = texelFetch(SOURCE, origin + ivec2(i % 4, i / 4), 0) * 255.0;
#if YCOCG
    vec2 chroma[16];
    float largest = 0.0;
    for (int i = 0; i < 16; ++i) {
        vec3 c = texels[i].rgb;
        chroma[i] = vec2((c.r - c.b) * 0.5, (2.0 * c.g - c.r - c.b) * 0.25);
        largest = max(largest, max(abs(chroma[i].x), abs(chroma[i].y)));
        texels[i].a = (c.r + 2.0 * c.g + c.b) * 0.25;
    }
    // The largest scale that keeps the chroma within the channel, with a step to spare.
    float scale = largest * 4.0 <= 126.0 ? 4.0 : largest * 2.0 <= 126.0 ? 2.0 : 1.0;
    for (int i = 0; i < 16; ++i)
        texels[i].rgb = vec3(chroma[i] * scale + 127.5, (scale - 1.0) * 8.0);
#endif
    Block = uvec4(encodeAlpha(), encodeColour());
}
