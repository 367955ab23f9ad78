// A star at its place: its luminance (texture coordinate, flux x distance² x the
// luminance factor) turned back into the flux seen at the camera's distance, at most
// the maximum luminance.
uniform mat4 StateWorldViewProjectionMatrix;
uniform mat4 StateWorldViewMatrix;
uniform float StarBrightness;
uniform float StarSizeExponent;
uniform float StarMinSize;
uniform float StarMaxSize;
uniform float StarLuminanceFactor;
uniform float StarMaxLuminance;
uniform float StarFluxBase;
uniform vec4 StarViewport;
varying vec4 starColour;
varying vec3 starPoint;

void main()
{
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xyz, 1.0);
    // The sky's projection puts every star at the far end of the depth range.
    // The distance to the camera, measured on the view position scaled by its largest
    // component (squares of distances near 1e21 metres would overflow).
    vec3 view = (StateWorldViewMatrix * vec4(gl_Vertex.xyz, 1.0)).xyz;
    float largest = max(max(max(abs(view.x), abs(view.y)), abs(view.z)), 1.0);
    float range = largest * length(view / largest);
    float flux = gl_MultiTexCoord0.x / StarLuminanceFactor / range / range;
    float intensity = min(StarBrightness * flux, StarMaxLuminance);
    gl_PointSize = clamp(StarMinSize * pow(StarFluxBase * intensity, StarSizeExponent), 1.0,
                         min(StarMaxSize, StarViewport.y));
    starColour = vec4(gl_Color.rgb, clamp(intensity, 0.0, 1.0));
    // Where the point lies in the target, for the glow drawn over it.
    starPoint = vec3((gl_Position.xy / gl_Position.w * 0.5 + 0.5) * StarViewport.xy, 0.5 * gl_PointSize);
}
