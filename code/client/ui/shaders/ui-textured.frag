// The texture times the vertex colour, its alpha faded by the control's opacity.
uniform sampler2D uiTexture;
uniform float UIOpacity;

void main()
{
    vec4 colour = texture2D(uiTexture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(colour.rgb, colour.a * UIOpacity);
}
