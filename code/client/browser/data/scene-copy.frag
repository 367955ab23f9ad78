// The picture's texel, opaque.
uniform sampler2D sceneColormap;

void main()
{
    gl_FragColor = vec4(texture2D(sceneColormap, gl_TexCoord[0].xy).rgb, 1.0);
}
