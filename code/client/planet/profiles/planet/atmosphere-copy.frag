// The scene's colour as it is, where the sky's pass leaves it unchanged.
uniform sampler2D sceneColormap;

void main()
{
    gl_FragColor = vec4(texture2D(sceneColormap, gl_TexCoord[0].xy).rgb, 1.0);
}
