#version 330 core
// Blinn-Phong under the frame's lights: material colour × main texture, plus
// emission, which also goes to the glow target.
//
// Features, #defined after the #version line for the programs that have them:
// LIT, CUTOUT, MAIN_TEX, EMISSION_MAP, SHADOWED. Mesa's software rasteriser
// runs both sides of every branch, so what a surface does not need (texture
// lookups, lighting, the shadow test, the cut-out test, which also stops the
// early depth test) is left out of its program rather than skipped by a uniform.
#include "frame.glsl"
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oGlow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform float uGloss;
uniform float uMetallic;
#ifdef MAIN_TEX
uniform sampler2D uMainTex;
#endif
#ifdef EMISSION_MAP
uniform sampler2D uEmissionMap;
#endif
#ifdef SHADOWED
uniform sampler2DShadow uShadowMap;
// Share of the shadow light reaching this point: 2×2 lookups half a texel
// apart, each a bilinear 2×2 depth test, so edges fade over three texels.
float shadowVisibility(vec3 n) {
    vec3 s = (uShadowMatrix * vec4(vWorld + n * uShadowParams.y, 1.0)).xyz;
    s.z -= uShadowParams.z;
    float lit = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) lit += texture(uShadowMap, vec3(s.xy + (vec2(x, y) - 0.5) * uShadowParams.x, s.z));
    return s.z + uShadowParams.z >= 1.0 ? 1.0 : 1.0 - uShadowParams.w * (1.0 - lit / 4.0);
}
#endif
void main() {
    vec4 base = uColor * vColor;
#ifdef MAIN_TEX
    base *= texture(uMainTex, vUv);
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
    vec3 emission = uEmission;
#ifdef EMISSION_MAP
    emission *= texture(uEmissionMap, vUv).rgb;
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos.xyz - vWorld);
    vec3 diffuse = uAmbient.rgb;
    vec3 specular = vec3(0.0);
    float shininess = exp2(10.0 * uGloss + 1.0);
#ifdef SHADOWED
    float shadow = shadowVisibility(n);
#endif
    for (int i = 0; i < uCounts.x; ++i) {
        vec3 l = -uLightDir[i].xyz;
        float ndl = max(dot(n, l), 0.0);
        vec3 c = uLightColor[i].rgb;
#ifdef SHADOWED
        if (i == uCounts.z) c *= shadow;
#endif
        diffuse += c * ndl;
        if (ndl > 0.0) specular += c * pow(max(dot(n, normalize(l + v)), 0.0), shininess);
    }
    for (int i = uCounts.x; i < uCounts.y; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float d2 = max(dot(d, d), 1e-10);
        vec3 l = d * inversesqrt(d2);
        float x2 = min(d2 * uLightPos[i].w, 1.0);
        float f = 1.0 - x2;
        float att = f * f / (1.0 + 25.0 * x2);
        att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.2), dot(-l, uLightDir[i].xyz));
        float ndl = max(dot(n, l), 0.0);
        vec3 c = uLightColor[i].rgb * att;
        diffuse += c * ndl;
        if (ndl > 0.0) specular += c * pow(max(dot(n, normalize(l + v)), 0.0), shininess);
    }
    vec3 specColor = mix(vec3(0.04 + 0.3 * uGloss), base.rgb, uMetallic);
    rgb = base.rgb * diffuse * (1.0 - 0.5 * uMetallic) + specular * specColor;
    // Polished metal mirrors the room: a lit ceiling with a bright strip
    // overhead, the dim cabinet below. Without it chrome reads as dark grey.
    vec3 r = reflect(-v, n);
    vec3 room = uAmbient.rgb * mix(0.4, 2.2, smoothstep(-0.3, 0.6, r.y)) + vec3(0.5) * smoothstep(0.86, 0.97, r.y);
    rgb += room * specColor * uMetallic * uGloss;
#endif
    oColor = vec4(rgb + emission, base.a);
    oGlow = vec4(emission, base.a);
}
