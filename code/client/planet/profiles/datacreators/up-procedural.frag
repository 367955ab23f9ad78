#version 130
// The chunk's part of an ancestor's material type map, enlarged: each texel takes the
// type of the ancestor's texel it falls in. Types are ids: they are never blended.
uniform sampler2D PlanetScaledCopySource;

void main()
{
    ivec2 size = textureSize(PlanetScaledCopySource, 0);
    ivec2 at = clamp(ivec2(floor(gl_TexCoord[0].xy * vec2(size))), ivec2(0), size - ivec2(1));
    gl_FragColor = texelFetch(PlanetScaledCopySource, at, 0);
}
