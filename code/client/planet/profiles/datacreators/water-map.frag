#version 130
// 1 where the chunk's material type (red, 0 to 255 as 0 to 1) is 0, water; else 0.
uniform sampler2D DetailSourceTypeMap;

void main()
{
    ivec2 size = textureSize(DetailSourceTypeMap, 0);
    float type = texelFetch(DetailSourceTypeMap, ivec2(gl_TexCoord[0].xy * vec2(size)), 0).r * 255.0;
    float water = type < 0.5 ? 1.0 : 0.0;
    gl_FragColor = vec4(water);
}
