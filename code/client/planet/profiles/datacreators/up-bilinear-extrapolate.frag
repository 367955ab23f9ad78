// The height at the destination texel, sampled in the source's part and moved from the
// source's height range into the destination's (fractions of the ranges in the maps).
uniform sampler2D PlanetUpscaleSourceMap0;
uniform vec4 PlanetUpscaleSourceRect;
uniform vec4 PlanetUpscaleSourceHeightRange;
uniform vec4 BicubicDestinationHeightRange;

void main()
{
    vec2 at = PlanetUpscaleSourceRect.zw + gl_TexCoord[0].xy * PlanetUpscaleSourceRect.xy;
    float source = texture2D(PlanetUpscaleSourceMap0, at).r;
    float metres = mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y, source);
    float height = (metres - BicubicDestinationHeightRange.x) /
                   (BicubicDestinationHeightRange.y - BicubicDestinationHeightRange.x);
    gl_FragColor = vec4(height, height, height, 1.0);
}
