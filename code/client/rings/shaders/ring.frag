// The ring's colour: its diffuse colour, full where the viewer sees the side the star
// lights, 0.35 of it on the shadow side; translucent.
uniform vec4 StateDiffuseColor;
uniform float RingsLitSide;

void main()
{
    float light = mix(0.35, 1.0, RingsLitSide);
    gl_FragColor = vec4(StateDiffuseColor.rgb * vec3(0.9, 0.8, 0.6) * light, 0.8);
}
