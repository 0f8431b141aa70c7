/*
 * Each of the two calls switches one marker on and the other off, whatever was shown before; the
 * choice is not stored here, and a marker that is not set is skipped.
 */
#include "frontend/languageselect.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace frontend {

void Languageselect::PL() {
    if (kulkabuton2) kulkabuton2->setActive(false);
    if (kulkabuton1) kulkabuton1->setActive(true);
}

void Languageselect::ENG() {
    if (kulkabuton2) kulkabuton2->setActive(true);
    if (kulkabuton1) kulkabuton1->setActive(false);
}

PLATFORM_REGISTER(Languageselect) {
    b.field("kulkabuton1", &Languageselect::kulkabuton1);
    b.field("kulkabuton2", &Languageselect::kulkabuton2);
    b.op("PL", &Languageselect::PL);
    b.op("ENG", &Languageselect::ENG);
}

}  // namespace frontend
