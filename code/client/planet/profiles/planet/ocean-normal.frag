#version 130
// The normals of one wave map layer from the heights of the displacement layer of the
// same index (the user integer), as colours (n + 1) / 2. The layer is drawn texel for
// texel over a target of its own size, so each neighbour is read whole at its texel,
// without filtering. The waves do not repeat over a layer's width (their lengths are
// the wave table's, the layer's width follows the camera's height), so the heights on
// one edge do not go on from those on the other: an edge texel takes its slope from
// its neighbour inside the layer, not from round the other side.
uniform sampler2DArray displacementmap;
uniform int StateUserInteger;
uniform float OceanWaveMapScale;

float heightAt(ivec2 texel)
{
    return texelFetch(displacementmap, ivec3(texel, StateUserInteger), 0).z;
}

void main()
{
    ivec2 size = textureSize(displacementmap, 0).xy;
    ivec2 texel = ivec2(gl_FragCoord.xy);
    // The neighbours either side within the layer, two texels apart but one at an edge.
    ivec2 low = max(texel - 1, ivec2(0));
    ivec2 high = min(texel + 1, size - 1);
    vec2 apart = vec2(high - low);
    float dx = (heightAt(ivec2(high.x, texel.y)) - heightAt(ivec2(low.x, texel.y))) / apart.x;
    float dy = (heightAt(ivec2(texel.x, high.y)) - heightAt(ivec2(texel.x, low.y))) / apart.y;
    vec3 normal = normalize(vec3(-dx, -dy, OceanWaveMapScale / float(size.x)));
    gl_FragColor = vec4(normal * 0.5 + 0.5, 1.0);
}
