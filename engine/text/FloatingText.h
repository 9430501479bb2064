// FloatingText: short texts ("+1,200") that rise from a point of the world and fade out. This
// service keeps them as data and moves them on scaled game time in animate(); it draws
// nothing. The interface draws entries() in its render step: project each entry's world
// position with the main camera and draw its text at its size and colour (alpha included).
//
// A text starts at the node's world position when added and rises from there; it does not
// follow the node (the node may be a box that is smashed a moment later).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineService.h"
#include "engine/core/Vector.h"
#include "engine/text/FloatingTextStyle.h"

namespace engine {

class Transform;

struct FloatingTextEntry {
    std::string text;
    std::string style;
    Vec3 origin;
    Vec3 position;  // world position now
    Color color;    // the style's colour, its alpha multiplied by the fade
    float size = 0.0f;
    float age = 0.0f;  // seconds since added
};

class FloatingText : public EngineService {
  public:
    static constexpr const char* kDefaultStyle = "default";

    // The current world's service, added if missing.
    static FloatingText& current();
    // Adds a text at the node in the named style; an unknown style uses "default" (logged once
    // per name).
    static void add(const Transform& node, std::string text, std::string_view style);
    static void addAt(Vec3 position, std::string text, std::string_view style);

    FloatingText();

    // Adds or replaces a style; "default" exists from the start.
    void registerStyle(std::string name, const FloatingTextStyle& style);
    const FloatingTextStyle* style(std::string_view name) const;

    // The live texts, oldest first.
    const std::vector<FloatingTextEntry>& entries() const { return entries_; }

    void animate(float dt) override;

  private:
    void push(Vec3 position, std::string text, std::string_view styleName);

    std::map<std::string, FloatingTextStyle, std::less<>> styles_;
    std::set<std::string, std::less<>> reportedStyles_;
    std::vector<FloatingTextEntry> entries_;
};

}  // namespace engine
