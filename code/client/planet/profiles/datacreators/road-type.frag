#version 130
// The material type id of a road's texel in the first channel (type / 255): the road's
// type (PlanetDetailRoadTypeID), the edge markings' type on a line of their width set
// in from each edge by their offset (a second line inside it when doubled), and the
// centre markings' type on dashes of their width, length and spacing along the centre
// line, each where the road asks for them; markings are at least one texel wide.
uniform int PlanetDetailRoadTypeID;
uniform float PlanetDetailRoadWidth;
uniform bool PlanetDetailRoadApplyEdgeMarkings;
uniform bool PlanetDetailRoadApplyCentreMarkings;
uniform float PlanetDetailRoadPixelSizeInMeters;
uniform int PlanetDetailRoadEdgeMarkingID;
uniform float PlanetDetailRoadEdgeMarkingWidth;
uniform float PlanetDetailRoadEdgeMarkingOffset;
uniform int PlanetDetailRoadEdgeMarkingDoubleLine;
uniform int PlanetDetailRoadCentreMarkingID;
uniform float PlanetDetailRoadCentreMarkingWidth;
uniform float PlanetDetailRoadCentreMarkingLength;
uniform float PlanetDetailRoadCentreMarkingSpacing;

varying vec3 road;

void main()
{
    int type = PlanetDetailRoadTypeID;
    float fromCentre = abs(road.x) * PlanetDetailRoadWidth;
    float fromEdge = 0.5 * PlanetDetailRoadWidth - fromCentre;
    float edgeWidth = max(PlanetDetailRoadEdgeMarkingWidth, PlanetDetailRoadPixelSizeInMeters);
    float inset = fromEdge - PlanetDetailRoadEdgeMarkingOffset;
    bool edge = inset >= 0.0 && inset < edgeWidth;
    if (PlanetDetailRoadEdgeMarkingDoubleLine != 0)
        edge = edge || (inset >= 2.0 * edgeWidth && inset < 3.0 * edgeWidth);
    if (PlanetDetailRoadApplyEdgeMarkings && edge)
        type = PlanetDetailRoadEdgeMarkingID;
    float centreWidth = max(PlanetDetailRoadCentreMarkingWidth, PlanetDetailRoadPixelSizeInMeters);
    float period = PlanetDetailRoadCentreMarkingLength + PlanetDetailRoadCentreMarkingSpacing;
    bool dash = mod(road.y, max(period, 1e-3)) < PlanetDetailRoadCentreMarkingLength;
    if (PlanetDetailRoadApplyCentreMarkings && fromCentre < 0.5 * centreWidth && dash)
        type = PlanetDetailRoadCentreMarkingID;
    gl_FragColor = vec4(float(type) / 255.0, 0.0, 0.0, 1.0);
}
