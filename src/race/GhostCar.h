// GhostCar: the ghost of the player's best finish on the level being raced. A translucent copy
// of the player's car model (its meshes alone: no collider, no body, nothing meets it) with a
// "best" tag over it, driven through the stored poses by the race's steps, and the gap to it on
// the in-race panel: metres along the player's heading while it runs, seconds once it has
// finished ahead of the player.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "race/GhostFile.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class GhostRecorder;

class GhostCar : public engine::Component {
  public:
    static constexpr float kAlpha = 0.35f;

    engine::Ref<GhostRecorder> mRecorder;  // the race's steps and level
    engine::Ref<engine::GameObject> mCar;  // posed as the ghost; the model copy and tag under it
    engine::Ref<engine::Text> mGapText;    // on the in-race panel

    // The ghost loaded for the level that stands ready, if one reads.
    const Ghost* Loaded() const { return ghost_ ? &*ghost_ : nullptr; }

  protected:
    void update() override;

  private:
    void Load(const GhostLevel& level);
    // The model's meshes under mCar, mirrored part by part, in see-through copies of their
    // materials; a new copy whenever the player's car is another one.
    void CopyModel(const engine::Transform& model);
    void Show(bool car, bool gap);
    // The gap line, written only when what it shows changes: the term's lookup and the
    // formatting would otherwise be most of the ghost's frame.
    void ShowGap(const char* term, const char* format, double value);

    std::optional<GhostLevel> loadedFor_;
    bool on_ = false;  // the settings switch, as last read
    int switchSeen_ = -1;
    const char* gapTerm_ = nullptr;
    double gapValue_ = 0;
    std::optional<Ghost> ghost_;
    engine::Ref<engine::GameObject> copy_;
    engine::Ref<engine::GameObject> copiedFrom_;
    std::set<std::string> reported_;  // files that did not read, logged once a run
};
