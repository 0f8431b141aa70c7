/*
 * Gives a behaviour its services, lookups, routines and delayed calls by forwarding to the engine
 * and world of the object it sits on, so they work only once it is attached. Routines and delayed
 * calls are kept by the world's routine runner with this behaviour passed as owner, which is how
 * stopping by name and cancelling pick out its own.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace platform {

const Time& Behaviour::time() const { return engine().time(); }
Input& Behaviour::input() const { return engine().input(); }
Random& Behaviour::random() const { return engine().random(); }
SettingsStore& Behaviour::settings() const { return engine().settings(); }

SceneObject* Behaviour::find(std::string_view name) const { return world().find(name); }
SceneObject* Behaviour::findWithTag(std::string_view tag) const { return world().findWithTag(tag); }
std::vector<SceneObject*> Behaviour::findAllWithTag(std::string_view tag) const { return world().findAllWithTag(tag); }

bool Behaviour::callOperation(std::string_view name, const Arg& arg) { return callOperationOn(*this, name, arg); }

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
    return world().routines().start(this, std::move(routine), std::move(name));
}

RoutineHandle Behaviour::startRoutine(std::string_view operation, const Arg& arg) {
    const OpInfo* op = classInfo().findOp(operation);
    // An operation that exists but makes no routine also yields an empty handle, though without a
    // warning, since the name check finds it.
    if (!op || !op->returnsRoutine) {
        checkOperationName(operation, "start as a routine");
        return {};
    }
    Arg converted;
    // An operation without a parameter drops whatever argument was given; otherwise an argument
    // that does not convert means nothing starts.
    if (op->arg == ArgKind::None) converted = std::monostate{};
    else if (!convertArg(arg, op->arg, converted)) return {};
    // The operation's name becomes the routine's name, so stopRoutine(operation) can find it.
    return startRoutine(op->call(*this, converted), std::string(operation));
}

void Behaviour::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Behaviour::stopRoutine(std::string_view name) { world().routines().stopNamed(this, name); }
void Behaviour::stopAllRoutines() { world().routines().stopAll(this); }
bool Behaviour::isRoutineRunning(RoutineHandle handle) const { return world().routines().isRunning(handle); }

void Behaviour::invoke(std::string_view operation, float delaySeconds) {
    // The check only warns; the call is scheduled either way.
    checkOperationName(operation, "invoke");
    world().routines().invoke(this, std::string(operation), delaySeconds);
}

void Behaviour::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    checkOperationName(operation, "invoke");
    world().routines().invoke(this, std::string(operation), delaySeconds, repeatSeconds);
}

void Behaviour::checkOperationName(std::string_view operation, std::string_view use) const {
    // A name another class answers is the game's business; one no class has is a mistake.
    if (classInfo().findOp(operation) || ClassRegistry::instance().hasOperation(operation)) return;
    // For a misspelt 'Opne' on object 'Door' of class Gate the text reads: Gate on 'Door': no
    // class has an operation 'Opne' to invoke.
    world().warnUnknownName(object(), operation, "routine",
                            classInfo().name() + " on '" + object().name() + "': no class has an operation '" +
                                std::string(operation) + "' to " + std::string(use));
}

void Behaviour::cancelInvoke(std::string_view operation) { world().routines().cancelInvoke(this, operation); }
bool Behaviour::isInvoking(std::string_view operation) const { return world().routines().isInvoking(this, operation); }

}  // namespace platform
