#version 130
// A chunk's detail colour at the destination texel (BLENDED 1: the detail alone, its
// weight as alpha, for blending over the map in place). The base colour is the colour map's
// (COLOURMAP 1) or the planet's; the material type is the type map's first channel
// times 255 (TYPEMAP 1) or type 0; the height is the height map's first channel within
// PlanetHeightRange (HEIGHTMAP 1) or the middle of that range, in metres from the
// centre. A type applies when present and its constraints hold (kind 1: the height
// above PlanetRadius within x to y; kind 2: the height's share of the displacement
// range within x to y); else the first of its nine fallback types that does. The
// applied type's first band whose range (x to y, in metres above the radius, widened
// by the falloff z) holds the height is blended over the base by its colour's alpha
// times the type's coverage, fading out across the falloff.
// View switch A shows where the textured bands' textures tile (their extents in metres
// over the chunk, in its texture group's square below the level limit); view switch B
// shows the applied type as grey (type / 63), red where no type applies. Alpha is the
// planet colour's (1), times the weight when blended.
#if COLOURMAP
uniform sampler2D DetailSourceColourMap;
#endif
#if TYPEMAP
uniform sampler2D DetailSourceTypeMap;
#endif
#if HEIGHTMAP
uniform sampler2D DetailSourceHeightMap;
#endif
uniform vec4 PlanetColour;
uniform float PlanetRadius;
uniform vec4 PlanetDisplacementRange;
uniform vec4 PlanetHeightRange;
uniform mat4 PlanetFaceMatrix;
uniform int PlanetFaceIsIdentity;
uniform mat4 PlanetChunkToGroupMatrix;
uniform float PlanetChunkEdgeLength;
uniform float PlanetLevelScale;
uniform int PlanetViewSwitchA;
uniform int PlanetViewSwitchB;
uniform float PlanetDetailTypeCoverages[64];
uniform int PlanetDetailTypePresent[64];
uniform vec4 PlanetDetailBandRanges[256];
uniform vec4 PlanetDetailBandColours[256];
uniform int PlanetDetailBandTextureSlots[256];
uniform vec4 PlanetDetailTextureExtents[32];
uniform vec4 PlanetDetailKindOneConstraints[64];
uniform vec4 PlanetDetailKindTwoConstraints[64];
uniform int PlanetDetailConstraintMasks[64];
uniform int PlanetDetailFallbackTypes[576];

bool holds(int type, float altitude, float share)
{
    if (type < 0 || type > 63 || PlanetDetailTypePresent[type] == 0)
        return false;
    int mask = PlanetDetailConstraintMasks[type];
    vec4 one = PlanetDetailKindOneConstraints[type];
    vec4 two = PlanetDetailKindTwoConstraints[type];
    if ((mask & 1) != 0 && (altitude < one.x || altitude > one.y))
        return false;
    if ((mask & 2) != 0 && (share < two.x || share > two.y))
        return false;
    return true;
}

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
#if COLOURMAP
    vec3 base = texture2D(DetailSourceColourMap, uv).rgb;
#else
    vec3 base = PlanetColour.rgb;
#endif
#if TYPEMAP
    int type = int(floor(texture2D(DetailSourceTypeMap, uv).r * 255.0 + 0.5));
#else
    int type = 0;
#endif
#if HEIGHTMAP
    float height = mix(PlanetHeightRange.x, PlanetHeightRange.y, texture2D(DetailSourceHeightMap, uv).r);
#else
    float height = 0.5 * (PlanetHeightRange.x + PlanetHeightRange.y);
#endif
    float altitude = height - PlanetRadius;
    float share = (height - PlanetDisplacementRange.x) / max(PlanetDisplacementRange.y - PlanetDisplacementRange.x, 1e-6);

    int applied = -1;
    if (holds(type, altitude, share))
        applied = type;
    for (int k = 0; k < 9 && applied < 0 && type >= 0 && type < 64; ++k) {
        int fallback = PlanetDetailFallbackTypes[9 * type + k];
        if (holds(fallback, altitude, share))
            applied = fallback;
    }

    vec3 colour = base;
    int band = -1;
    if (applied >= 0) {
        for (int b = 0; b < 4 && band < 0; ++b) {
            vec4 range = PlanetDetailBandRanges[4 * applied + b];
            if (altitude >= range.x - range.z && altitude <= range.y + range.z)
                band = 4 * applied + b;
        }
    }
    float weight = 0.0;
    if (band >= 0) {
        vec4 range = PlanetDetailBandRanges[band];
        vec4 detail = PlanetDetailBandColours[band];
        float inside = min(altitude - range.x, range.y - altitude);
        float fade = range.z > 0.0 ? clamp(1.0 + inside / range.z, 0.0, 1.0) : 1.0;
        weight = detail.a * PlanetDetailTypeCoverages[applied] * fade;
#if BLENDED
        colour = detail.rgb;
#else
        colour = mix(base, detail.rgb, weight);
#endif
    }
    float alpha = BLENDED != 0 ? weight : 1.0;

    if (PlanetViewSwitchA != 0 || PlanetViewSwitchB != 0)
        alpha = 1.0;
    if (PlanetViewSwitchA != 0) {
        vec2 square = PlanetFaceIsIdentity != 0 ? uv : (PlanetChunkToGroupMatrix * vec4(uv, 0.0, 1.0)).xy;
        vec2 metres = (PlanetFaceMatrix * vec4(square, 0.0, 1.0)).xy * PlanetChunkEdgeLength * PlanetLevelScale;
        int slot = band >= 0 ? PlanetDetailBandTextureSlots[band] : -1;
        if (slot >= 0 && slot < 32) {
            vec2 cell = fract(metres / max(PlanetDetailTextureExtents[slot].xy, vec2(1e-3)));
            colour = vec3(cell, 1.0);
        } else {
            colour = vec3(0.0);
        }
    }
    if (PlanetViewSwitchB != 0)
        colour = applied >= 0 ? vec3(float(applied) / 63.0) : vec3(1.0, 0.0, 0.0);
    gl_FragColor = vec4(colour, alpha * PlanetColour.a);
}
