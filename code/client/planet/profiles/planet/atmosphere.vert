// A sprite over the whole target that also works out what the sky's pass needs per
// corner: the view ray through the corner's point on the near plane (in world space;
// the point on the near plane, the far plane may lie at infinity), which varies
// linearly across the screen and is normalised per fragment, and the
// sun-extinction table's centre value, the same everywhere.
uniform mat4 AtmosphereInverseProjection;
uniform mat4 AtmosphereInverseView;
uniform sampler2D sunExtinctionmap;
varying vec3 viewRay;
varying vec3 sunLight;

void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_Vertex;
    vec4 eye = AtmosphereInverseProjection * vec4(gl_MultiTexCoord0.xy * 2.0 - 1.0, 0.0, 1.0);
    viewRay = (AtmosphereInverseView * vec4(eye.xyz / eye.w, 0.0)).xyz;
    sunLight = texture2DLod(sunExtinctionmap, vec2(0.5, 0.5), 0.0).rrr;
}
