#version 130
#extension GL_ARB_draw_instanced : require
// One segment of a road per instance: the grid's cell corners (across, along) in the
// unit square are laid over the segment, a Catmull-Rom spline through the road's points
// (PlanetDetailRoadPoints: the start point, the points, the end point), across the
// road's width in metres (PlanetDetailRoadWidth) about its centre line. The chunk's
// unit square is mapped onto the target by the world, view and projection matrices.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PlanetDetailRoadPoints[514];
uniform float PlanetDetailRoadWidth;
uniform float PlanetChunkEdgeLength;
uniform float PlanetDetailRoadStartDistance;
uniform float PlanetDetailRoadPointDistances[512];

// Across the road (-0.5 to 0.5), the distance along it in metres, and its surface's
// height (the points' third component).
varying vec3 road;

void main()
{
    int segment = gl_InstanceIDARB;
    vec3 p0 = PlanetDetailRoadPoints[segment].xyz, p1 = PlanetDetailRoadPoints[segment + 1].xyz;
    vec3 p2 = PlanetDetailRoadPoints[segment + 2].xyz, p3 = PlanetDetailRoadPoints[segment + 3].xyz;
    float t = gl_Vertex.y;
    vec3 centre = 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
                         (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t * t);
    vec3 tangent = 0.5 * ((p2 - p0) + 2.0 * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t +
                          3.0 * (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t);
    vec2 normal = normalize(vec2(-tangent.y, tangent.x));
    float across = gl_Vertex.x - 0.5;
    vec2 position = centre.xy + normal * across * PlanetDetailRoadWidth / PlanetChunkEdgeLength;
    // Distances are in units of the chunk's square.
    float along = (PlanetDetailRoadStartDistance +
                   mix(PlanetDetailRoadPointDistances[segment], PlanetDetailRoadPointDistances[segment + 1], t)) *
                  PlanetChunkEdgeLength;
    road = vec3(across, along, centre.z);
    gl_Position = StateWorldViewProjectionMatrix * vec4(position, 0.0, 1.0);
}
