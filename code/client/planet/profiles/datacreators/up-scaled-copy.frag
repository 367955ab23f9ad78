uniform sampler2D PlanetScaledCopySource;

void main()
{
    gl_FragColor = texture2D(PlanetScaledCopySource, gl_TexCoord[0].xy);
}
