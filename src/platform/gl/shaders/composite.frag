#version 330 core
// The scene with its glow added, onto the window.
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform bool uStretch;  // the scene was drawn smaller than the window
void main() {
    // At the window's size one texel per pixel, unfiltered; smaller, filtered up to it.
    vec3 scene = uStretch ? texture(uScene, vUv).rgb : texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    vec3 c = scene + texture(uBloom, vUv).rgb * uBloomStrength;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
