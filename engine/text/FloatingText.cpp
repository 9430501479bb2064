// FloatingText: adding texts, styles, and the rise and fade.
#include "engine/text/FloatingText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Stores rising texts as entries that refer to their style by name. Both static add calls go
// through push, which resolves the style and records the start point; animate then recomputes
// height and alpha from each entry's age and drops the expired ones. Styles are never removed, so
// the lookups by name in animate always succeed.
FloatingText& FloatingText::current() {
    return World::current().ensureService<FloatingText>();
}

void FloatingText::add(const Transform& node, std::string text, std::string_view style) {
    current().push(node.position(), std::move(text), style);
}

void FloatingText::addAt(Vec3 position, std::string text, std::string_view style) {
    current().push(position, std::move(text), style);
}

FloatingText::FloatingText() {
    // Money pop-ups: warm gold, readable over the road.
    registerStyle(kDefaultStyle, {.color = Color::rgb255(255, 214, 64),
                                  .size = 40.0f,
                                  .riseSpeed = 1.5f,
                                  .life = 1.2f,
                                  .fadeStart = 0.5f});
}

void FloatingText::registerStyle(std::string name, const FloatingTextStyle& style) {
    FloatingTextStyle s = style;
    // A positive minimum life keeps the fade span above zero whenever fadeStart is below 1.
    s.life = std::max(s.life, 0.01f);
    s.fadeStart = std::clamp(s.fadeStart, 0.0f, 1.0f);
    // Replacing a style also affects live texts: animate rereads its colour, speed and life, but
    // the size was copied in push.
    styles_[std::move(name)] = s;
}

const FloatingTextStyle* FloatingText::style(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

void FloatingText::push(Vec3 position, std::string text, std::string_view styleName) {
    std::string_view used = styleName;
    if (!style(used)) {
        // The insert succeeds only the first time a name is seen, which limits the warning to one
        // per name.
        if (reportedStyles_.emplace(styleName).second)
            Log::warning("unknown floating text style \"" + std::string(styleName) +
                         "\"; using \"default\"");
        used = kDefaultStyle;
    }
    // Not null even after the fallback, because the constructor registers the default style.
    const FloatingTextStyle& s = *style(used);
    entries_.push_back({.text = std::move(text),
                        .style = std::string(used),
                        .origin = position,
                        .position = position,
                        .color = s.color,
                        .size = s.size,
                        .age = 0.0f});
}

void FloatingText::animate(float dt) {
    for (FloatingTextEntry& e : entries_) {
        const FloatingTextStyle& s = styles_.at(e.style);
        e.age += dt;
        // Computed from the origin and total age, so rounding errors do not build up over frames.
        e.position = e.origin + Vec3::up() * (s.riseSpeed * e.age);
        // With the default style fading starts at 1.2 * 0.5 = 0.6 s; at age 0.9 the fade is 1 -
        // 0.3 / 0.6 = 0.5.
        const float fadeFrom = s.life * s.fadeStart;
        const float fade =
            e.age <= fadeFrom ? 1.0f : 1.0f - (e.age - fadeFrom) / (s.life - fadeFrom);
        e.color = s.color;
        e.color.a = s.color.a * std::clamp(fade, 0.0f, 1.0f);
    }
    std::erase_if(entries_,
                  [this](const FloatingTextEntry& e) { return e.age >= styles_.at(e.style).life; });
}

}  // namespace engine
