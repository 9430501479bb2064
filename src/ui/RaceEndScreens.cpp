// The end screens' layouts: the fail screen and the rank list.
#include "ui/RaceEndScreens.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Sprite.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
#include "ui/RaceCelebration.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using UiKit::Palette;
using UiKit::Term;

// The race's sixteen cars when no race is built yet.
constexpr int kDefaultRows = 16;

// The rank list: a card with a title and header above the rows and the two buttons below.
constexpr Vec2 kCardSize{680, 1200};
constexpr float kRowsTop = 150.0f;     // from the card's top
// With kRowsTop this leaves 1200 - 150 - 210 = 840 units for the rows.
constexpr float kRowsBottom = 210.0f;  // from the card's bottom: the legend and the buttons
constexpr float kRowWidth = 640.0f;
// The cap takes effect up to 13 rows; from 14 on, 840 / 14 = 60 and the rows shrink to fit.
constexpr float kMaxRowHeight = 64.0f;
constexpr float kRowGap = 6.0f;
constexpr float kRowFontShare = 0.55f;  // of the row's height
constexpr float kMaxRowFont = 30.0f;

engine::Image* Shade(engine::Transform& parent) {
    auto* shade = UiKit::Fill(parent, "Shade")->addComponent<engine::Image>();
    shade->setColor(Palette::kShade);  // takes every touch meant for the race beneath
    return shade;
}

// The revive countdown: a ring emptying clockwise from the top.
engine::Image* CountdownRing(engine::Transform& parent, Vec2 centre) {
    // Three circles share one centre: the track, the accent fill and a hole in the card's own
    // colour. What stays visible is a band (240 - 184) / 2 = 28 units wide. The hole is made last
    // because it has to cover the middle of the other two.
    const Vec2 anchor{0.5f, 0.5f};
    UiKit::Picture(parent, "RingTrack", anchor, centre, {240, 240}, engine::Sprite::circle(256),
                   Palette::kSurfaceLight);
    engine::Image* fill = UiKit::Picture(parent, "Ring", anchor, centre, {240, 240},
                                         engine::Sprite::circle(256), Palette::kAccent);
    // The fill image is the one returned, since its filled share is what shows the countdown.
    fill->setType(engine::ImageType::Filled);
    fill->setFillMethod(engine::FillMethod::Radial360);
    fill->setRadialOrigin(engine::RadialOrigin::Top);
    UiKit::Picture(parent, "RingHole", anchor, centre, {184, 184}, engine::Sprite::circle(256),
                   Palette::kSurface);
    return fill;
}

struct RowLayout {
    float top;     // from the card's top
    float height;  // without the gap
    float font;
};

// Appends one entry to each of the list's seven vectors, so the same index means the same row in
// all of them. Rows must therefore be added in order from 0, and a new column needs its entry for
// every row.
void AddRow(TrackRankList& list, engine::Transform& card, int index, const RowLayout& row) {
    const Vec2 size{kRowWidth, row.height};
    // Positions count upwards from the card's top edge, so the distance down is negated.
    engine::Image* face = UiKit::Panel(card, "Row" + std::to_string(index + 1), {0.5f, 1.0f},
                                       {0, -row.top}, size, Palette::kSurfaceLight, 12);
    face->raycastTarget = false;
    auto* outline = face->gameObject().addComponent<engine::Outline>();
    outline->effectColor = Palette::kAccent;
    outline->effectDistance = {4, -4};
    // The frame is built with every row but starts switched off; mOuterFrameColorList gives access
    // to it later.
    outline->setEnabled(false);

    engine::Transform& t = face->transform();
    const float h = row.height;
    UiKit::Label(t, "Place", std::to_string(index + 1), {0, 0.5f}, {14, 0}, {56, h}, row.font,
                 Palette::kTextDim);
    // The flag starts without a picture and scales with the row: at a height of 46.5 it is about
    // 42 by 28.
    engine::Image* flag =
        UiKit::Picture(t, "Flag", {0, 0.5f}, {72, 0}, {h * 0.9f, h * 0.6f}, engine::Sprite{});
    flag->raycastTarget = false;
    list.mPlayerFlagImageList.emplace_back(flag);
    // Start and width add up to 366 for any row height, so a taller row, with its wider flag,
    // narrows the name instead of pushing it into the score.
    list.mPlayerNameTextList.emplace_back(UiKit::Label(t, "Name", "", {0, 0.5f}, {80 + h, 0},
                                                       {286 - h, h}, row.font, Palette::kText,
                                                       engine::TextAnchor::MiddleLeft));
    list.mPlayerScoreTextList.emplace_back(UiKit::Label(t, "Score", "", {1, 0.5f}, {-150, 0},
                                                        {170, h}, row.font, Palette::kAccent,
                                                        engine::TextAnchor::MiddleRight));
    list.mPlayerKillTextList.emplace_back(
        UiKit::Label(t, "Kills", "", {1, 0.5f}, {-64, 0}, {70, h}, row.font, Palette::kText));
    // The badge is 16 units smaller than the row, so the row height must stay above 16.
    engine::Image* badge = UiKit::Picture(t, "MostKills", {1, 0.5f}, {-12, 0}, {h - 16, h - 16},
                                          engine::Sprite::circle(64), Palette::kAccentDark);
    badge->gameObject().setActive(false);
    list.mKillNumMaxImageList.emplace_back(badge);
    list.mAllRankImageList.emplace_back(face);
    list.mOuterFrameColorList.emplace_back(outline);
}

void Header(engine::Transform& card, float font) {
    // The header line begins at 110 and is 36 high, which ends it 4 units above the first row.
    const float top = kRowsTop - 40.0f;
    const auto label = [&](const std::string& name, const std::string& term, Vec2 anchor,
                           Vec2 position, Vec2 size, engine::TextAnchor align) {
        UiKit::Label(card, name, Term(term), anchor, position, size, font, Palette::kTextDim,
                     align);
    };
    label("NameHeader", "rank_name", {0, 1}, {96, -top}, {290, 36}, engine::TextAnchor::MiddleLeft);
    // Rows are 640 wide on a 680 card, 20 in from each side, so -170 here lines up with the
    // score's -150 inside a row.
    label("ScoreHeader", "rank_score", {1, 1}, {-170, -top}, {170, 36},
          engine::TextAnchor::MiddleRight);
    label("KillsHeader", "rank_kills", {1, 1}, {-64, -top}, {110, 36},
          engine::TextAnchor::MiddleRight);
}
}  // namespace

// The card, from the top: the title, the offer (the revive countdown ring, the message and the
// revive button, all on the button so that they go together when the offer ends) and, 340 below
// the screen's middle, the row where the result widget writes the crash figures. The way back to
// the start stands under the card.
PathPlayerFail* BuildPathPlayerFail(GamingPanel& gaming, engine::Transform& body) {
    engine::GameObject* screen = UiKit::Fill(body, "PathPlayerFail");
    auto* fail = screen->addComponent<PathPlayerFail>();
    engine::Transform& root = screen->transform();
    Shade(root);
    engine::Transform& card =
        UiKit::Panel(root, "Card", {0.5f, 0.5f}, {0, 40}, {600, 920}, Palette::kSurface)
            ->transform();
    UiKit::Label(card, "Title", Term("fail_title"), {0.5f, 1}, {0, -40}, {540, 80}, 64,
                 Palette::kAccent);
    // The click keeps a plain pointer to the screen's component, which must live as long as the
    // button beneath it.
    fail->mOpenVideoButton = UiKit::MakeButton(
        card, "Revive", Term("fail_revive"), {0.5f, 0}, {0, 190}, {460, 120}, Palette::kGo,
        [fail] { fail->OnClickRelife(); }, 40);
    // The ring and message are children of the button, so their positions are relative to it: the
    // ring's centre is 390 above the button's. Moving the button moves the whole offer.
    engine::Transform& offer = fail->mOpenVideoButton->transform();
    fail->mProgressBarImage = CountdownRing(offer, {0, 390});
    engine::Text* message = UiKit::Label(offer, "Message", Term("fail_revive_message"), {0.5f, 1},
                                         {0, 90}, {540, 80}, 30, Palette::kTextDim);
    message->setWrap(true);
    // The click stores this pointer, so the panel has to outlive the button.
    GamingPanel* panel = &gaming;
    // Placed on the root, not the card, so it does not move with the card. The card's bottom edge
    // is 220 above the canvas's, and this button fills 60 to 160.
    UiKit::MakeButton(root, "BackStart", Term("fail_back_start"), {0.5f, 0}, {0, 60}, {380, 100},
                      Palette::kSurfaceLight, [panel] { panel->OnClickBackStart(); });
    screen->setActive(false);
    return fail;
}

TrackRankList* BuildTrackRankList(engine::Transform& body, int rows) {
    engine::GameObject* screen = UiKit::Fill(body, "TrackRankList");
    auto* list = screen->addComponent<TrackRankList>();
    engine::Transform& root = screen->transform();
    Shade(root);
    // The accent colour at low opacity, alternating with clear stripes, makes the rays behind the
    // card.
    constexpr engine::Color ray{Palette::kAccent.r, Palette::kAccent.g, Palette::kAccent.b, 0.18f};
    list->mLightShow = UiKit::Picture(
        root, "Light", {0.5f, 0.5f}, {0, 0}, {1300, 1300},
        engine::Sprite::stripes({ray, engine::Color::clear(), ray, engine::Color::clear(), ray,
                                 engine::Color::clear(), ray}));
    engine::Image* card =
        UiKit::Panel(root, "Card", {0.5f, 0.5f}, {0, 0}, kCardSize, Palette::kSurface);
    engine::Transform& c = card->transform();
    UiKit::Label(c, "Title", Term("rank_title"), {0.5f, 1}, {0, -28}, {600, 72}, 54,
                 Palette::kAccent);

    // Keeps the division below from dividing by zero. The loop uses the real number, so 0 rows
    // gives a card with its header and buttons alone.
    const int count = std::max(rows, 1);
    // For 16 rows the pitch is 840 / 16 = 52.5, so each row is 46.5 high with a gap of 6 and a
    // font of about 28.9. The last one starts at 937.5 and ends at 984, inside the limit of 990.
    // For 4 rows both caps apply: pitch 64 and font 30.
    const float pitch =
        std::min(kMaxRowHeight, (kCardSize.y - kRowsTop - kRowsBottom) / static_cast<float>(count));
    const float font = std::min(kMaxRowFont, pitch * kRowFontShare);
    Header(c, font * 0.8f);
    for (int i = 0; i < rows; ++i)
        AddRow(*list, c, i, {kRowsTop + pitch * static_cast<float>(i), pitch - kRowGap, font});

    // The badge's meaning, under the rows, and what collect pays, over the buttons.
    const float legendY = 160.0f;
    // The legend line at 160 fits between the buttons, which reach 36 + 112 = 148, and the rows'
    // lower limit of 210.
    UiKit::Picture(c, "MostKillsKey", {0.5f, 0}, {-250, legendY}, {26, 26},
                   engine::Sprite::circle(64), Palette::kAccentDark);
    UiKit::Label(c, "MostKillsLabel", Term("rank_most_kills"), {0.5f, 0}, {-120, legendY - 4},
                 {220, 34}, 26, Palette::kTextDim, engine::TextAnchor::MiddleLeft);
    // Starts empty; the text is set through mOfferText.
    list->mOfferText = UiKit::Label(c, "Offer", "", {0.5f, 0}, {150, legendY - 4}, {320, 40}, 32,
                                    Palette::kAccent, engine::TextAnchor::MiddleRight);
    // Two buttons 300 wide, centred at -160 and 160, leave 20 units between them.
    UiKit::MakeButton(c, "Collect", Term("rank_collect"), {0.5f, 0}, {-160, 36}, {300, 112},
                      Palette::kSurfaceLight, [list] { list->OnClickCollect(); });
    UiKit::MakeButton(c, "DoubleReward", Term("rank_double"), {0.5f, 0}, {160, 36}, {300, 112},
                      Palette::kGo, [list] { list->OnClickDoubleReward(); });
    screen->setActive(false);
    return list;
}

// The celebration is built last because it needs the rank list's object, whose appearance ends it.
// The number of rows is read once here and does not follow a later change of the race's car count.
void BuildRaceEndScreens(GamingPanel& gaming, engine::Transform& body) {
    const CurrentRace* race = CurrentRace::Get();
    const int rows = race ? race->CarCount() : kDefaultRows;
    gaming.mPathPlayerFail = BuildPathPlayerFail(gaming, body);
    gaming.mTrackRankList = BuildTrackRankList(body, rows);
    BuildRaceCelebration(body, gaming.mTrackRankList->gameObject());
}
