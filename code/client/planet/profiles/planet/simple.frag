// The colour map, half ambient and half diffuse light falling from the viewer's side
// of the planet (its -z axis).
uniform sampler2D colormap;
varying vec3 planetNormal;

void main()
{
    float diffuse = max(dot(normalize(planetNormal), vec3(0.0, 0.0, -1.0)), 0.0);
    vec4 colour = texture2D(colormap, gl_TexCoord[0].xy);
    gl_FragColor = vec4(colour.rgb * (0.5 + 0.5 * diffuse), 1.0);
}
