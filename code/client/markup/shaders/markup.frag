// The drawers' emissive colour, its alpha the item's fade.
uniform vec4 StateEmissiveColor;

void main()
{
    gl_FragColor = StateEmissiveColor;
}
