// The sun-extinction table: the light left after crossing (u, v) x 20 units of the
// atmosphere at the Rayleigh scattering of the frame it is made in.
uniform vec4 AtmosphereScattering;

void main()
{
    vec2 crossed = gl_TexCoord[0].xy * 20.0;
    gl_FragColor = vec4(exp(-AtmosphereScattering.x * crossed), 1.0, 1.0);
}
