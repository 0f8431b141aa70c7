/*
 * Reads a saved outfit number once at start and uses it as an index into four textures, the pick
 * becoming the main texture of the toy's renderer.
 */
#include "frontend/texture_chooser.h"

#include "platform/class_builder.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace frontend {

void TextureChooser::onStart() {
    // The saved number replaces the authored one; with nothing saved it is 0, which picks
    // texture0.
    Wybranystroj = settings().getInt("Wybranystroj", 0);
    // Position is the saved number: 2 gives texture2.
    const std::shared_ptr<platform::Texture>* outfits[] = {&texture0, &texture1, &texture2, &texture3};
    // Any other value leaves the toy as authored.
    if (!Zabawka || Wybranystroj < 0 || Wybranystroj > 3) return;
    if (auto* renderer = Zabawka->getComponent<platform::Renderer>())
        renderer->material()->setMainTexture(*outfits[Wybranystroj]);
}

PLATFORM_REGISTER(TextureChooser) {
    b.field("Zabawka", &TextureChooser::Zabawka);
    b.field("Wybranystroj", &TextureChooser::Wybranystroj);
    b.field("texture0", &TextureChooser::texture0);
    b.field("texture1", &TextureChooser::texture1);
    b.field("texture2", &TextureChooser::texture2);
    b.field("texture3", &TextureChooser::texture3);
}

}  // namespace frontend
