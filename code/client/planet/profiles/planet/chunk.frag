// The colour map lit by the sun (its direction of travel in the planet's space) over
// the planet's ambient light; opaque as its texture group's colour.
uniform vec4 StateAmbientColor;
uniform vec4 PlanetSunDirection;
uniform vec4 PlanetGroupColour;
uniform sampler2D colormap;
varying vec3 planetPosition;
varying vec3 sphereNormal;
varying vec2 mapCoordinate;

void main()
{
    float lit = max(dot(normalize(sphereNormal), -PlanetSunDirection.xyz), 0.0);
    vec3 colour = texture2D(colormap, mapCoordinate).rgb;
    gl_FragColor = vec4(colour * min(StateAmbientColor.rgb + vec3(lit), vec3(1.0)), PlanetGroupColour.a);
}
