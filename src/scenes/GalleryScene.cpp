// The gallery scene: the renderer's showcase, with an interface on top (Latin and CJK text, a
// filling bar, a radial ring, money pop-ups) and a button per sound clip, in the interface
// language.
#include "scenes/GalleryScene.h"

#include <algorithm>

#include "content/ProceduralClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/text/FloatingText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingTextLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GalleryShowcase.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using UiKit::Palette;

// The sound buttons' grid: four to a row, the last row centred.
constexpr Vec2 kSoundButtonSize{156, 70};
constexpr int kSoundColumns = 4;
// Steps run from centre to centre: 170 less the 156 width leaves 14 between columns, 82 less the
// 70 height leaves 12 between rows.
constexpr float kColumnStep = 170.0f, kRowStep = 82.0f;

// Rounds up, so a part-filled row counts: 10 clips give (10 + 3) / 4 = 3. The tray's height and
// the buttons' positions both use it and so agree.
int SoundRows() {
    return (static_cast<int>(ProceduralClips::all().size()) + kSoundColumns - 1) / kSoundColumns;
}

// A looping bar and ring: fill amounts swing 0 -> 1 -> 0 for ever.
void Swing(engine::Image& image, float seconds) {
    // The callback keeps a reference to the image, so the image has to live as long as the endless
    // tween runs.
    engine::tweenFloat(image, 0.0f, 1.0f, seconds, [&image](float v) { image.setFillAmount(v); })
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
}

// Each label in the interface language.
void BuildSoundButtons(engine::Transform& parent) {
    engine::GameObject* speaker = engine::createObject("Speaker", &parent);
    // One source serves the whole grid; a press swaps its clip before playing.
    auto* source = speaker->addComponent<engine::AudioSource>();
    const auto& clips = ProceduralClips::all();
    const int count = static_cast<int>(clips.size());
    const int rows = SoundRows();
    int i = 0;
    for (const auto& [name, clip] : clips) {
        const int row = i / kSoundColumns;
        // Full rows give 4; with 10 clips the last row gives min(4, 10 - 8) = 2.
        const int inRow = std::min(kSoundColumns, count - row * kSoundColumns);
        // Offsets are taken from the middle of the grid. With 10 clips the last row's two buttons
        // sit at x = -85 and 85, and the three rows at y = 82, 0 and -82.
        Vec2 position{
            (static_cast<float>(i % kSoundColumns) - 0.5f * static_cast<float>(inRow - 1)) *
                kColumnStep,
            (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kRowStep};
        // A named copy for the lambda to hold by value: a press comes long after the loop's
        // binding is gone, and structured bindings could not be captured before C++20.
        engine::ClipPtr played = clip;
        UiKit::MakeButton(
            parent, "Play " + name, UiKit::Term(GallerySoundTerm(name)), {0.5f, 0.5f}, position,
            kSoundButtonSize, Palette::kSurfaceLight,
            [source, played] {
                source->setClip(played);
                source->play();
            },
            24.0f);
        ++i;
    }
}
}  // namespace

// A money pop-up rising a little ahead of the camera, once a second.
void PopMoney(engine::Canvas& canvas, const engine::Camera& camera) {
    UiKit::Fill(canvas.transform(), "Pops")->addComponent<engine::FloatingTextLayer>();
    // Worked out once, so the pop-ups keep to this spot even if the camera moves later; the camera
    // must already be placed and aimed.
    engine::Vec3 spot = camera.transform().position() + camera.transform().forward() * 9.0f;
    // The callback comes before the interval, so the first pop-up appears at once and not after a
    // second.
    engine::sequence(canvas)
        .appendCallback([spot] {
            engine::FloatingText::addAt(spot, "+1,200", engine::FloatingText::kDefaultStyle);
        })
        .appendInterval(1.0f)
        .setLoops(-1);
}

std::string GallerySoundTerm(std::string_view clipName) {
    // The explicit std::string is needed because a literal cannot be added to a string_view.
    return "gallery_sound_" + std::string(clipName);
}

void BuildGallery(engine::Scene&) {
    // Built before the interface because PopMoney needs the finished camera.
    GalleryObjects showcase = GalleryShowcase::build();

    engine::Canvas* canvas = UiKit::ScreenCanvas("GalleryCanvas", 0);
    engine::Transform& root = canvas->transform();
    if (showcase.camera) PopMoney(*canvas, *showcase.camera);
    engine::Image* header =
        UiKit::Panel(root, "Header", {0.5f, 1.0f}, {0, -24}, {672, 150},
                     engine::Color(Palette::kBackground.r, Palette::kBackground.g,
                                   Palette::kBackground.b, 0.85f));
    // In the interface language, like the game (--lang Chinese shows the CJK glyphs).
    UiKit::Label(header->transform(), "Title", UiKit::Term("gallery_title"), {0.5f, 1.0f}, {0, -16},
                 {640, 56}, 44, Palette::kText);
    UiKit::Label(header->transform(), "Subtitle", UiKit::Term("gallery_subtitle"), {0.5f, 0.0f},
                 {0, 16}, {640, 48}, 34, Palette::kAccent);

    engine::Image* track =
        UiKit::Panel(root, "BarTrack", {0.5f, 1.0f}, {0, -200}, {600, 36}, Palette::kSurface, 18);
    // The bar is as large as its track, so a fill amount of 0.5 covers 300 of the 600 units.
    engine::Image* bar = UiKit::Panel(track->transform(), "Bar", {0.0f, 0.5f}, {0, 0}, {600, 36},
                                      Palette::kAccent, 0);
    // Type and method turn the amount that Swing writes into a visible width.
    bar->setType(engine::ImageType::Filled);
    bar->setFillMethod(engine::FillMethod::Horizontal);
    Swing(*bar, 2.0f);

    engine::Image* ring =
        UiKit::Panel(root, "Ring", {1.0f, 1.0f}, {-40, -260}, {96, 96}, Palette::kGo, 0);
    // The circle is made at the panel's own size, 96, and the radial fill sweeps round it.
    ring->setSprite(engine::Sprite::circle(96));
    ring->setType(engine::ImageType::Filled);
    ring->setFillMethod(engine::FillMethod::Radial360);
    // The time is one way: this ring takes 3 seconds there and back against the bar's 4, so the
    // two meet again every 12.
    Swing(*ring, 1.5f);

    // The height follows the number of rows. Three rows give 272 for buttons spanning 2 * 82 + 70
    // = 234, leaving 19 above and below; four columns span 666 of the 700 width.
    engine::Image* tray = UiKit::Panel(root, "Sounds", {0.5f, 0.0f}, {0, 24},
                                       {700, static_cast<float>(SoundRows()) * kRowStep + 26},
                                       engine::Color(Palette::kBackground.r, Palette::kBackground.g,
                                                     Palette::kBackground.b, 0.85f));
    BuildSoundButtons(tray->transform());
}
