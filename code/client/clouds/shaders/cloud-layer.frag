#version 130
// The cloud cover of the group's map in the layer's colour, its opacity the cover times
// the colour's alpha; lit by the sun (its direction of travel in the planet's space),
// fading to a faint grey across the terminator on the night side. Closer to the camera
// than a few times the layer's thickness (CloudMaxHeight - CloudHeight) the cover
// fades out: seen from within or just above the layer, its map is a blur spread over
// the whole view, so the ground below shows through instead. Where no cloud covers the
// shell the fragment is dropped.
uniform sampler2D CloudHeightMap;
uniform vec4 CloudColour;
uniform vec4 PlanetSunDirection;
uniform float CloudHeight;
uniform float CloudMaxHeight;
in vec3 sphereNormal;
in vec2 mapCoordinate;
in float cameraDistance;

void main()
{
    float cover = texture(CloudHeightMap, mapCoordinate).r;
    float thickness = max(CloudMaxHeight - CloudHeight, 0.0);
    float near = thickness > 0.0 ? smoothstep(thickness, 4.0 * thickness, cameraDistance) : 1.0;
    float opacity = cover * CloudColour.a * near;
    // Clear sky blends nothing in: it is left as it is, unblended.
    if (opacity <= 0.0)
        discard;
    float day = smoothstep(-0.15, 0.25, dot(normalize(sphereNormal), -PlanetSunDirection.xyz));
    gl_FragColor = vec4(CloudColour.rgb * mix(0.04, 1.0, day), opacity);
}
