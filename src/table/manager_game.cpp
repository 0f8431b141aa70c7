#include "table/manager_game.h"

#include "platform/class_builder.h"

namespace table {

PLATFORM_REGISTER(Manager_Game) {
    b.field("_GetButton", &Manager_Game::_GetButton);
    b.op("F_InputGetButton", &Manager_Game::F_InputGetButton);
}

}  // namespace table
