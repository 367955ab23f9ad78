// The standard shader: fixed-function style drawing with one directional light, an
// optional vertex colour, a diffuse map and a specular map. The constants are device
// states, filled by name from the "_G" buffer.

cbuffer StandardFrame_G : register(b0) {
    float4x4 StateWorldViewProjectionMatrix;
    float4x4 StateWorldMatrix;
    float4 StateLightDirection_0;
    float4 StateLightDiffuse_0;
    float4 StateLightSpecular_0;
    float4 StateAmbientLight;
    float4 StateDiffuseColor;
    float4 StateSpecularColor;
    float4 StateEmissiveColor;
    float StateShininess;
    bool StateLighting;
};

SamplerState diffuseSamp : register(s0);
SamplerState specularSamp : register(s1);
Texture2D diffuseTex : register(t0);
Texture2D specularTex : register(t1);

struct PixelInput {
    float4 position : SV_Position;
    float4 diffuse : COLOR0;
    float4 specular : COLOR1;
    float2 uv : TEXCOORD0;
};

// Diffuse and specular light of a world-space normal.
void light(float3 normal, float4 colour, out float4 diffuse, out float4 specular) {
    if (!StateLighting) {
        diffuse = colour;
        specular = float4(0, 0, 0, 0);
        return;
    }
    float3 n = normalize(mul((float3x3)StateWorldMatrix, normal));
    float lambert = saturate(dot(n, -normalize(StateLightDirection_0.xyz)));
    diffuse = colour * (StateAmbientLight + StateLightDiffuse_0 * lambert) + StateEmissiveColor;
    diffuse.a = colour.a;
    specular = StateSpecularColor * StateLightSpecular_0 * pow(lambert, max(StateShininess, 1.0));
}

PixelInput shade(float3 position, float3 normal, float4 colour, float2 uv, bool lit) {
    PixelInput output;
    output.position = mul(StateWorldViewProjectionMatrix, float4(position, 1));
    if (lit) {
        light(normal, colour, output.diffuse, output.specular);
    } else {
        output.diffuse = colour;
        output.specular = float4(0, 0, 0, 0);
    }
    output.uv = uv;
    return output;
}

PixelInput vs_main(float3 position : POSITION, float3 normal : NORMAL, float4 colour : COLOR0,
                   float2 uv : TEXCOORD0) {
    return shade(position, normal, colour, uv, true);
}

PixelInput vs_main_nc(float3 position : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0) {
    return shade(position, normal, StateDiffuseColor, uv, true);
}

PixelInput vs_main_nl(float3 position : POSITION, float4 colour : COLOR0, float2 uv : TEXCOORD0) {
    return shade(position, float3(0, 0, 1), colour, uv, false);
}

PixelInput vs_main_plain(float3 position : POSITION, float4 colour : COLOR0) {
    return shade(position, float3(0, 0, 1), colour, float2(0, 0), false);
}

PixelInput vs_main_basic(float3 position : POSITION) {
    return shade(position, float3(0, 0, 1), StateDiffuseColor, float2(0, 0), false);
}

PixelInput vs_main_decal(float3 position : POSITION, float2 uv : TEXCOORD0) {
    return shade(position, float3(0, 0, 1), StateDiffuseColor, uv, false);
}

PixelInput vs_main_norm(float3 position : POSITION, float3 normal : NORMAL) {
    return shade(position, normal, StateDiffuseColor, float2(0, 0), true);
}

float4 ps_main(PixelInput input) : SV_Target {
    float4 colour = input.diffuse * diffuseTex.Sample(diffuseSamp, input.uv);
    colour.rgb += input.specular.rgb * specularTex.Sample(specularSamp, input.uv).rgb;
    return colour;
}

float4 ps_main_no_specmap(PixelInput input) : SV_Target {
    float4 colour = input.diffuse * diffuseTex.Sample(diffuseSamp, input.uv);
    colour.rgb += input.specular.rgb;
    return colour;
}

float4 ps_main_no_textures(PixelInput input) : SV_Target {
    return float4(input.diffuse.rgb + input.specular.rgb, input.diffuse.a);
}
