// A vertex of the pole: the unit cylinder thinned round its axis, thinner still for a
// pole shorter than one unit (its length is PoleDirection.w); the world matrix
// stretches its y from the pole's start to its end.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PoleDirection;

void main()
{
    float radius = 0.05 * min(PoleDirection.w, 1.0);
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.x * radius, gl_Vertex.y, gl_Vertex.z * radius, 1.0);
}
