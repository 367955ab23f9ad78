// The star's colour with its brightness as opacity (added to what lies behind).
varying vec4 starColour;

void main()
{
    gl_FragColor = starColour;
}
