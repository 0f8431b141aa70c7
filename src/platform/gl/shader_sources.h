// The GLSL of the renderer, from the files in shaders/ of this folder,
// embedded at build time (shaders/embed.cmake): name.vert is kNameVert.
// Each is a whole shader whose first line is its #version; programs with
// feature switches get their #defines inserted after it.
#pragma once

namespace platform::gl::shaders {

// Scene surfaces (meshes, sprites, trails, particles) and the contact discs.
extern const char* const kSurfaceVert;
extern const char* const kSurfaceFrag;
extern const char* const kContactDiscFrag;

// The shadow map.
extern const char* const kShadowDepthVert;
extern const char* const kShadowDepthFrag;

// Glow and the composite onto the window: one triangle over the screen.
extern const char* const kFullscreenVert;
extern const char* const kGlowBrightFrag;
extern const char* const kGlowBlurFrag;
extern const char* const kCompositeFrag;

// The interface: canvases, dot-matrix displays and the overlay.
extern const char* const kInterfaceVert;
extern const char* const kInterfaceFrag;

}  // namespace platform::gl::shaders
