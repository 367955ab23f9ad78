uniform float CloudNoiseMinimum;
uniform float CloudNoiseAmplitude;

void main()
{
    gl_FragColor = vec4(CloudNoiseMinimum + CloudNoiseAmplitude * gl_TexCoord[0].x, 0.0, 0.0, 1.0);
}
