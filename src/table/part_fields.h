// Scene fields of a behaviour that live in one of its parts: a plain member
// object holding the state of one piece of the rules. Each field is registered
// under its scene name, as if the behaviour held it itself.
//
//   table::PartFields(b, &Manager_Game::ballSaver)
//       .field("b_Ball_Saver", &BallSaver::b_Ball_Saver)
//       .field("StartDuration", &BallSaver::StartDuration);
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/class_builder.h"
#include "platform/field_codec.h"

namespace table {

template <class T, class P>
class PartFields {
public:
    PartFields(platform::ClassBuilder<T>& b, P T::*part) : b_(b), part_(part) {}

    // A field read from scene data; its default is the part member's initialiser.
    template <class M>
    PartFields& field(std::string name, M P::*member) {
        platform::FieldInfo f;
        f.name = std::move(name);
        f.typeName = platform::FieldCodec<M>::typeName();
        f.read = [part = part_, member](platform::Component& c, const nlohmann::json& j, platform::LoadContext& ctx) {
            platform::FieldCodec<M>::read(j, (static_cast<T&>(c).*part).*member, ctx);
        };
        f.write = [part = part_, member](const platform::Component& c, nlohmann::json& j) {
            j = platform::FieldCodec<M>::write((static_cast<const T&>(c).*part).*member);
        };
        b_.info().addField(std::move(f));
        return *this;
    }

private:
    platform::ClassBuilder<T>& b_;
    P T::*part_;
};

}  // namespace table
