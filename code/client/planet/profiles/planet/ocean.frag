#version 130
// The sea's colour: the first wave normal layer read where the point lies in the
// camera's tangent frame (the layer repeated sixteen times across its extent), tilting
// the surface between the deep blue and the shallow green and lighting it by the sun.
uniform vec4 PlanetSunDirection;
uniform mat4 PlanetFrameMatrix;
uniform float OceanWaveMapScale;
uniform vec4 OceanBlueColour;
uniform vec4 OceanGreenColour;
uniform sampler2DArray OceanNormalMaps;
in vec3 planetPosition;
in vec3 sphereNormal;

void main()
{
    vec2 onFrame = vec2(dot(planetPosition, PlanetFrameMatrix[0].xyz), dot(planetPosition, PlanetFrameMatrix[1].xyz));
    vec3 wave = texture(OceanNormalMaps, vec3(onFrame * 16.0 / OceanWaveMapScale, 0.0)).xyz * 2.0 - 1.0;
    float lit = max(dot(normalize(sphereNormal), -PlanetSunDirection.xyz), 0.0);
    vec3 colour = mix(OceanBlueColour.rgb, OceanGreenColour.rgb, clamp(0.5 + 4.0 * wave.x, 0.0, 1.0));
    gl_FragColor = vec4(colour * (0.6 + 0.4 * lit * wave.z), 1.0);
}
