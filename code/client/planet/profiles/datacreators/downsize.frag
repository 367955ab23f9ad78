#version 130
// A map shrunk by FACTOR: the mean of the destination texel's FACTOR x FACTOR block of
// the source; FACTOR 1: the source texel nearest the destination texel's centre, for
// any extents (StateUserVec4f: source width and height, destination width and height).
uniform sampler2D PlanetScaledCopySource;
uniform vec4 StateUserVec4f;

void main()
{
    ivec2 at = ivec2(gl_TexCoord[0].xy * StateUserVec4f.zw);
#if FACTOR > 1
    vec4 sum = vec4(0.0);
    for (int y = 0; y < FACTOR; ++y)
        for (int x = 0; x < FACTOR; ++x)
            sum += texelFetch(PlanetScaledCopySource, at * FACTOR + ivec2(x, y), 0);
    gl_FragColor = sum / float(FACTOR * FACTOR);
#else
    gl_FragColor = texelFetch(PlanetScaledCopySource, ivec2(gl_TexCoord[0].xy * StateUserVec4f.xy), 0);
#endif
}
