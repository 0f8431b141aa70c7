#version 330 core
// The scene with its glow added, onto the window.
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
void main() {
    // The scene is the size of the screen: one texel per pixel, no filtering.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb + texture(uBloom, vUv).rgb * uBloomStrength;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
