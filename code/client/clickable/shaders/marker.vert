// One corner of a ball's quad. The ball's centre comes in view space (the vertex
// position) with its corner, view-space radius and fade (texture coordinate 0), its
// diffuse and ambient colours (1 and 2) and the view-space direction to its light
// source (3). The quad stands across the line of sight through the centre, just large
// enough to hold the ball's outline; nothing is drawn with the eye inside the ball.
uniform mat4 StateProjectionMatrix;
varying vec3 viewPoint;
varying vec3 viewCentre;
varying float viewRadius;
varying float fade;
varying vec3 diffuse;
varying vec3 ambient;
varying vec3 toLight;

void main()
{
    viewCentre = gl_Vertex.xyz;
    viewRadius = gl_MultiTexCoord0.z;
    fade = gl_MultiTexCoord0.w;
    diffuse = gl_MultiTexCoord1.rgb;
    ambient = gl_MultiTexCoord2.rgb;
    toLight = gl_MultiTexCoord3.xyz;
    float distance = length(viewCentre);
    float reach = distance > viewRadius ? viewRadius * distance / sqrt(distance * distance - viewRadius * viewRadius) : 0.0;
    vec3 toEye = distance > 0.0 ? -viewCentre / distance : vec3(0.0, 0.0, -1.0);
    vec3 side = normalize(cross(abs(toEye.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), toEye));
    vec3 up = cross(toEye, side);
    viewPoint = viewCentre + (gl_MultiTexCoord0.x * side + gl_MultiTexCoord0.y * up) * reach;
    gl_Position = StateProjectionMatrix * vec4(viewPoint, 1.0);
}
