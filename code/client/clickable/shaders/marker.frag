// Ambient plus diffuse light from the direction of the light source (none: ambient
// only), with the marker's fade as opacity.
uniform vec4 MarkerDiffuse;
uniform vec4 MarkerAmbient;
uniform float MarkerFade;
uniform vec4 MarkerLightDirection;
varying vec3 worldNormal;

void main()
{
    float lit = max(dot(normalize(worldNormal), MarkerLightDirection.xyz), 0.0);
    gl_FragColor = vec4(MarkerAmbient.rgb + MarkerDiffuse.rgb * lit, MarkerFade);
}
