#version 130
// The cloud cover of the chunk's map in the layer's colour, its opacity the cover times
// the colour's alpha; lit by the sun (its direction of travel in the planet's space),
// fading to a faint grey across the terminator on the night side.
uniform sampler2D CloudHeightMap;
uniform vec4 CloudColour;
uniform vec4 PlanetSunDirection;
in vec3 sphereNormal;
in vec2 mapCoordinate;

void main()
{
    float cover = texture(CloudHeightMap, mapCoordinate).r;
    float day = smoothstep(-0.15, 0.25, dot(normalize(sphereNormal), -PlanetSunDirection.xyz));
    gl_FragColor = vec4(CloudColour.rgb * mix(0.04, 1.0, day), cover * CloudColour.a);
}
