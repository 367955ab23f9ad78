// A vertex of the hoop's tube: the centre line is the Catmull-Rom spline through the
// four control points the vertex names (texture 0), at the segment parameter s
// (position x); the vertex lies round it at the angle (position y), in the plane of the
// line's radius from the hoop's centre and the line's tangent, at a thickness that
// grows with the hoop's size.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 HoopControlPoints[8];
uniform vec4 HoopCentre;
uniform vec4 HoopFirstPoint;
uniform float HoopThickness;

vec3 point(float index)
{
    return HoopControlPoints[int(index + 0.5)].xyz;
}

void main()
{
    float s = gl_Vertex.x;
    float angle = gl_Vertex.y;
    vec3 p0 = point(gl_MultiTexCoord0.x);
    vec3 p1 = point(gl_MultiTexCoord0.y);
    vec3 p2 = point(gl_MultiTexCoord0.z);
    vec3 p3 = point(gl_MultiTexCoord0.w);
    float s2 = s * s;
    float s3 = s2 * s;
    vec3 line = 0.5 * ((2.0 * p1) + (p2 - p0) * s + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * s2 +
                       (3.0 * p1 - p0 - 3.0 * p2 + p3) * s3);
    vec3 tangent = 0.5 * ((p2 - p0) + 2.0 * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * s +
                          3.0 * (3.0 * p1 - p0 - 3.0 * p2 + p3) * s2);
    vec3 outward = line - HoopCentre.xyz;
    // A hoop drawn round its own centre line leans the tube towards its first point.
    if (dot(outward, outward) == 0.0)
        outward = HoopFirstPoint.xyz - HoopCentre.xyz;
    vec3 radial = normalize(outward);
    vec3 across = normalize(cross(tangent, radial));
    float thickness = 0.1 * HoopThickness * length(outward);
    vec3 position = line + thickness * (cos(angle) * radial + sin(angle) * across);
    gl_Position = StateWorldViewProjectionMatrix * vec4(position, 1.0);
}
