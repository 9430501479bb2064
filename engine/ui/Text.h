// Text: a graphic that draws a UTF-8 string (Latin and CJK) in the game's font, at a size in
// reference pixels, aligned inside the element's rectangle (left/centre/right x
// top/middle/bottom), optionally wrapped at the rectangle's width (at spaces, and between CJK
// characters). Lines that do not fit vertically overflow; nothing is clipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    struct Line {
        float left = 0, right = 0;  // pen extent (advances), local units
        float baseline = 0;
        std::size_t firstChar = 0, charCount = 0;  // in codepoints
    };

    Text();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> font);

    // Size the text needs: the widest line without wrapping, and the height of its lines when
    // wrapped at the given width (the current one by default; unwrapped without wrapping).
    float preferredWidth();
    float preferredHeight();
    float preferredHeightForWidth(float width);
    float lineHeight() const;

    // The lines of the last mesh build, in local units.
    const std::vector<Line>& lines() const { return lines_; }

  protected:
    void populateMesh(UiMesh& mesh, const MeshContext& context) override;
    bool meshOutOfDate(const MeshContext& built, const MeshContext& now) const override;

  private:
    // Breaks the text into lines no wider than maxWidth (no limit when negative).
    std::vector<Line> breakLines(float maxWidth);
    float measure(std::size_t from, std::size_t to);
    float fontScale() const;

    std::string text_;
    std::vector<char32_t> chars_;
    float fontSize_ = 28.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    std::shared_ptr<Font> font_;
    std::vector<Line> lines_;
    std::uint64_t fontGeneration_ = 0;
};

}  // namespace engine
