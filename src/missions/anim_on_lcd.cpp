#include "missions/anim_on_lcd.h"

#include "platform/class_builder.h"
#include "platform/world.h"

namespace missions {

PLATFORM_REGISTER(Anim_On_LCD) {
    b.op("DestoyAnimGameobject", &Anim_On_LCD::DestoyAnimGameobject);
    b.op("Pause_Anim", &Anim_On_LCD::Pause_Anim);
}

void Anim_On_LCD::DestoyAnimGameobject() { world().destroy(&object()); }

}  // namespace missions
