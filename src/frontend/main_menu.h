// The front end's list of tables (parallel lists, one entry per table) and the
// selected one; sets up the store at the first start. On "ScrollMenu_Manager".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
struct Sprite;
}  // namespace platform

namespace frontend {

// A table's default leaderboard: names and scores in parallel.
struct _LeadName {
    std::vector<std::string> Names;
    std::vector<int> Score;
};

class MainMenu : public platform::Behaviour {
    PLATFORM_CLASS(MainMenu)
public:
    std::vector<std::string> TableName;
    std::vector<std::string> SceneName;  // settings-key prefix: "<name>_Lock", "<name>_Lead"
    std::vector<bool> UnlockOrLock;      // unlocked from the start
    std::vector<std::shared_ptr<const platform::Sprite>> TableSpriteList;
    std::vector<std::shared_ptr<const platform::Sprite>> TableBackgroundSpriteList;
    std::vector<platform::Vec2> TableVector2SpriteList;
    std::vector<_LeadName> LeadName;
    int CurrentScene = 0;
    platform::ObjectRef ButtonLock;
    platform::ObjectRef S_LastScene, S_CurrentScene, S_NextScene;  // objects with an Image
    platform::ObjectRef S_CurrentBackground;                       // object with an Image
    platform::Ref<platform::Text> TextTableName;

    void onCreate() override;

    // ---- shared with the carousel buttons
    int tableCount() const { return static_cast<int>(SceneName.size()); }
    bool isUnlocked(int table) const;
    // Shows table `c`'s thumbnail at the middle with its neighbours either side.
    void showThumbnails(int c);
    // Shows or hides the lock for table `c` (when there is a lock object).
    void showLock(int c);
    // The background and name of table `c` on the given objects.
    void showTable(int c, platform::SceneObject* background, platform::Text* name) const;
};

}  // namespace frontend

namespace platform {
template <>
struct FieldCodec<frontend::_LeadName> {
    static std::string typeName() { return "leaderboard"; }
    static void read(const nlohmann::json& j, frontend::_LeadName& out, LoadContext& ctx);
    static nlohmann::json write(const frontend::_LeadName& v);
};
}  // namespace platform
