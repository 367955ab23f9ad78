#version 130
// A chunk's cloud map from its texture group's base map: the chunk's rectangle of the
// base map (CloudSampleSettings: its corner and extent in the group's square) filtered
// over the whole destination.
uniform sampler2D sourceCloudMap;
uniform vec4 CloudSampleSettings;

void main()
{
    vec2 square = CloudSampleSettings.xy + gl_TexCoord[0].xy * CloudSampleSettings.zw;
    gl_FragColor = vec4(texture(sourceCloudMap, square).r, 0.0, 0.0, 1.0);
}
