// A star too far for its place to matter: drawn along its direction at the far
// distance, with its flux (texture coordinate) times the field's star brightness, at
// most the maximum luminance; its point grows with its brightness up to the maximum
// size (and never past the view's height); its place in the target's pixels goes to the
// glow (StarViewport: the target's width and height).
uniform mat4 StateWorldViewProjectionMatrix;
uniform float StarBrightness;
uniform float StarSizeExponent;
uniform float StarMinSize;
uniform float StarMaxSize;
uniform float StarFarDistance;
uniform float StarFluxBase;
uniform float StarMaxLuminance;
uniform vec4 StarViewport;
varying vec4 starColour;
varying vec3 starPoint;

void main()
{
    // Catalogue positions reach 1e21 metres and more: their squares would overflow, so
    // the direction is taken from the position scaled by its largest component.
    vec3 position = gl_Vertex.xyz;
    vec3 direction = normalize(position / max(max(abs(position.x), abs(position.y)), abs(position.z)));
    gl_Position = StateWorldViewProjectionMatrix * vec4(direction * StarFarDistance, 1.0);
    // The sky's projection puts every star at the far end of the depth range.
    float intensity = min(StarBrightness * gl_MultiTexCoord0.x, StarMaxLuminance);
    gl_PointSize = clamp(StarMinSize * pow(StarFluxBase * intensity, StarSizeExponent), 1.0,
                         min(StarMaxSize, StarViewport.y));
    starColour = vec4(gl_Color.rgb, clamp(intensity, 0.0, 1.0));
    // Where the point lies in the target, for the glow drawn over it.
    starPoint = vec3((gl_Position.xy / gl_Position.w * 0.5 + 0.5) * StarViewport.xy, 0.5 * gl_PointSize);
}
