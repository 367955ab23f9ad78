#version 130
// The normals of one wave map layer from the heights of the displacement layer of the
// same index (the user integer), as colours (n + 1) / 2. The layer is drawn texel for
// texel over a target of its own size, so each neighbour is read whole at its texel,
// wrapping round the edges as the repeating layer does, without filtering.
uniform sampler2DArray displacementmap;
uniform int StateUserInteger;
uniform float OceanWaveMapScale;

// A neighbour at most one texel off the layer comes back in from the other side (by
// adding or taking away the size: cheaper than a remainder on every fragment).
float heightAt(ivec2 texel, ivec2 size)
{
    ivec2 wrapped = texel + size * ivec2(lessThan(texel, ivec2(0))) - size * ivec2(greaterThanEqual(texel, size));
    return texelFetch(displacementmap, ivec3(wrapped, StateUserInteger), 0).z;
}

void main()
{
    ivec2 size = textureSize(displacementmap, 0).xy;
    ivec2 texel = ivec2(gl_FragCoord.xy);
    float dx = heightAt(texel + ivec2(1, 0), size) - heightAt(texel - ivec2(1, 0), size);
    float dy = heightAt(texel + ivec2(0, 1), size) - heightAt(texel - ivec2(0, 1), size);
    vec3 normal = normalize(vec3(-dx, -dy, 2.0 * OceanWaveMapScale / float(size.x)));
    gl_FragColor = vec4(normal * 0.5 + 0.5, 1.0);
}
