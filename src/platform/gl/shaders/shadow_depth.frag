#version 330 core
// Depth from the light; cut-out materials keep their holes (CUTOUT, #defined
// after the #version line). Without it the fragment stage does nothing,
// which the rasteriser makes cheap.
in vec2 vUv;
#ifdef CUTOUT
uniform sampler2D uMainTex;
uniform float uAlpha;
uniform float uCutoff;
#endif
void main() {
#ifdef CUTOUT
    if (texture(uMainTex, vUv).a * uAlpha < uCutoff) discard;
#endif
}
