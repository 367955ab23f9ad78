// The vertex colour, its alpha faded by the control's opacity.
uniform float UIOpacity;

void main()
{
    gl_FragColor = vec4(gl_Color.rgb, gl_Color.a * UIOpacity);
}
