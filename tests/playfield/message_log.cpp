/*
 * Binds each MessageLog recorder to the name it is called by, so a message sent by name ends up in
 * the log.
 */
#include "playfield_fixture.h"

namespace playfield_test {

PLATFORM_REGISTER(MessageLog) {
    b.op("Counter", &MessageLog::Counter);
    b.op("Skillshot_Mission", &MessageLog::Skillshot_Mission);
    b.op("Led_On_With_Timer", &MessageLog::Led_On_With_Timer);
    b.op("PlayAnimationNumber", &MessageLog::PlayAnimationNumber);
    b.op("PlayIdle", &MessageLog::PlayIdle);
    b.op("PlayPlunger", &MessageLog::PlayPlunger);
}

}  // namespace playfield_test
