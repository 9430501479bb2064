// The layout keeps each canvas's pass while nothing in it changes: after every kind of change
// it must give, bit for bit, what a full pass gives. Two identical trees are built; one is laid
// out by the interface service (which keeps its passes), the other by a fresh layout each time,
// and the same changes are made to both.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

// A screen-space canvas with a panel holding a stretched inset (with a stretched lining that
// fits its sprite-less image, so from its parent's last size), a self-sizing row (a coin, a
// self-sizing amount and a hidden child), a turned badge and a canvas inside it; an icon moved
// as a slider's would be; and a name plate in world space with a self-sizing flag.
struct Twin {
    Canvas* canvas = nullptr;
    Canvas* inner = nullptr;
    Canvas* plate = nullptr;
    RectTransform *panel, *inset, *row, *coin, *amount, *hidden, *badge, *icon, *flag;
    Text* text = nullptr;
    ContentSizeFitter* amountFit = nullptr;
    HorizontalLayout* layout = nullptr;
    Image* flagImage = nullptr;
    std::vector<RectTransform*> elements;  // the same element at the same index in both twins

    std::vector<Canvas*> canvases() const { return {canvas, inner, plate}; }
    // As the interface service keeps them: the enabled ones.
    std::vector<Canvas*> enabledCanvases() const {
        std::vector<Canvas*> out;
        for (Canvas* c : canvases()) {
            if (c->isActiveAndEnabled()) out.push_back(c);
        }
        return out;
    }

    RectTransform& add(UiScene& ui, const std::string& name, Component* parent, Vec2 anchor,
                       Vec2 position, Vec2 size, bool withImage = true) {
        GameObject* o = ui.object(name, &parent->transform());
        auto& rt = RectTransform::of(*o);
        rt.place(anchor, position, size);
        if (withImage) o->addComponent<Image>();
        elements.push_back(&rt);
        return rt;
    }

    Twin(UiScene& ui, const std::string& name) {
        canvas = ui.makeCanvas(name, 1);
        elements.push_back(&RectTransform::of(canvas->gameObject()));
        panel = &add(ui, "Panel", canvas, {0, 0}, {100, 200}, {400, 300});
        inset = &add(ui, "Inset", panel, {0, 0}, {0, 0}, {0, 0});
        inset->stretch();
        inset->setSizeDelta({-20, -20});
        RectTransform& lining = add(ui, "Lining", inset, {0, 0}, {0, 0}, {0, 0});
        lining.stretch();
        lining.gameObject().addComponent<ContentSizeFitter>();
        row = &add(ui, "Row", panel, {0.5f, 1}, {0, -10}, {10, 10});
        layout = row->gameObject().addComponent<HorizontalLayout>();
        layout->spacing = 8;
        layout->padding = {4, 4, 2, 2};
        row->gameObject().addComponent<ContentSizeFitter>();
        coin = &add(ui, "Coin", row, {0.5f, 0.5f}, {0, 0}, {40, 40});
        amount = &add(ui, "Amount", row, {0.5f, 0.5f}, {0, 0}, {10, 10}, false);
        text = amount->gameObject().addComponent<Text>();
        text->setText("1,000");
        text->setFontSize(30);
        amountFit = amount->gameObject().addComponent<ContentSizeFitter>();
        hidden = &add(ui, "Hidden", row, {0.5f, 0.5f}, {0, 0}, {500, 40});
        hidden->gameObject().setActive(false);
        badge = &add(ui, "Badge", panel, {1, 0}, {-10, 10}, {60, 30});
        badge->transform().setLocalEulerAngles({0, 0, 30});
        badge->transform().setLocalScale({1.5f, 0.5f, 1});
        RectTransform& nested = add(ui, "Nested", panel, {0, 0.5f}, {20, 0}, {80, 80});
        inner = nested.gameObject().addComponent<Canvas>();
        add(ui, "InNested", inner, {1, 1}, {-5, -5}, {20, 20});
        icon = &add(ui, "Icon", canvas, {0, 0}, {30, 40}, {24, 24});

        plate = ui.makeCanvas(name + "Plate", 0);
        plate->mode = CanvasMode::WorldSpace;
        plate->transform().setPosition({1, 2, 12});
        plate->transform().setLocalScale({0.01f, 0.01f, 0.01f});
        RectTransform& plateRect = RectTransform::of(plate->gameObject());
        plateRect.setSizeDelta({200, 50});
        elements.push_back(&plateRect);
        flag = &add(ui, "Flag", plate, {0, 0.5f}, {10, 0}, {10, 10});
        flagImage = flag->gameObject().getComponent<Image>();
        flagImage->setSprite(Sprite::circle(16));
        flag->gameObject().addComponent<ContentSizeFitter>();
        add(ui, "Name", plate, {1, 0.5f}, {-10, 0}, {120, 40});
    }
};

struct Change {
    const char* name;
    std::function<void(UiScene&, Twin&)> make;
};

const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        {"nothing", [](UiScene&, Twin&) {}},
        {"size delta",
         [](UiScene&, Twin& t) {
             t.panel->setSizeDelta({420, 280});
         }},
        {"anchors and pivot",
         [](UiScene&, Twin& t) {
             t.badge->setAnchors({0.5f, 0}, {1, 0.5f});
             t.badge->setPivot({0, 1});
         }},
        {"anchored position",
         [](UiScene&, Twin& t) {
             t.icon->setAnchoredPosition({50, 60});
         }},
        {"moved through the Transform",
         [](UiScene&, Twin& t) {
             t.icon->transform().setPosition({300, 500, 0});
         }},
        {"moved and resized at once",
         [](UiScene&, Twin& t) {
             t.icon->transform().setLocalPosition({310, 520, 0});
             t.panel->setSizeDelta({400, 300});
         }},
        {"scaled and turned",
         [](UiScene&, Twin& t) {
             t.badge->transform().setLocalScale({0.5f, 2, 1});
             t.badge->transform().setLocalEulerAngles({0, 0, -60});
         }},
        {"a parent moved",
         [](UiScene&, Twin& t) {
             t.panel->transform().setLocalPosition({150, 250, 0});
         }},
        {"moved inside a row",
         [](UiScene&, Twin& t) {
             t.coin->transform().setLocalPosition({0, 0, 0});
         }},
        {"shown", [](UiScene&, Twin& t) { t.hidden->gameObject().setActive(true); }},
        {"hidden", [](UiScene&, Twin& t) { t.badge->gameObject().setActive(false); }},
        {"text", [](UiScene&, Twin& t) { t.text->setText("1,000,000,000"); }},
        {"font size", [](UiScene&, Twin& t) { t.text->setFontSize(40); }},
        {"fitter off", [](UiScene&, Twin& t) { t.amountFit->setEnabled(false); }},
        {"text while not fitted", [](UiScene&, Twin& t) { t.text->setText("7"); }},
        {"fitter on", [](UiScene&, Twin& t) { t.amountFit->setEnabled(true); }},
        {"fitter settings", [](UiScene&, Twin& t) { t.amountFit->fitWidth = false; }},
        {"row settings",
         [](UiScene&, Twin& t) {
             t.layout->spacing = 20;
             t.layout->padding.left = 12;
             t.layout->childAlignment = TextAnchor::LowerRight;
         }},
        {"row off", [](UiScene&, Twin& t) { t.layout->setEnabled(false); }},
        {"row on", [](UiScene&, Twin& t) { t.layout->setEnabled(true); }},
        {"sprite", [](UiScene&, Twin& t) { t.flagImage->setSprite(Sprite::circle(48)); }},
        {"child added",
         [](UiScene& ui, Twin& t) {
             t.add(ui, "Added", t.row, {0.5f, 0.5f}, {0, 0}, {30, 30});
         }},
        {"component added",
         [](UiScene&, Twin& t) { t.inset->gameObject().addComponent<ContentSizeFitter>(); }},
        // The inset now fits too: the lining follows a change of the panel a pass later.
        {"a fitted child's parent resized",
         [](UiScene&, Twin& t) {
             t.panel->setSizeDelta({360, 260});
         }},
        {"reparented",
         [](UiScene&, Twin& t) { t.icon->transform().setParent(&t.panel->transform(), false); }},
        {"child destroyed",
         [](UiScene& ui, Twin& t) {
             std::erase(t.elements, t.coin);
             ui.world.destroy(&t.coin->gameObject());
         }},
        {"screen size", [](UiScene&, Twin&) { Screen::setSize(1080, 1920); }},
        {"canvas match", [](UiScene&, Twin& t) { t.canvas->matchWidthOrHeight = 1; }},
        {"plate moved",
         [](UiScene&, Twin& t) {
             t.plate->transform().setPosition({-1, 0.5f, 15});
         }},
        {"plate behind the camera",
         [](UiScene&, Twin& t) {
             t.plate->transform().setPosition({0, 0, -5});
         }},
        {"plate back",
         [](UiScene&, Twin& t) {
             t.plate->transform().setPosition({0, 1, 9});
         }},
        {"canvas off", [](UiScene&, Twin& t) { t.canvas->setEnabled(false); }},
        {"canvas on", [](UiScene&, Twin& t) { t.canvas->setEnabled(true); }},
    };
    return table;
}

// Indices of the twin's elements in the order drawn.
std::vector<std::size_t> drawIndices(const Twin& t, const UiLayout& layout) {
    std::vector<std::size_t> out;
    for (RectTransform* rt : layout.drawOrder()) {
        auto it = std::find(t.elements.begin(), t.elements.end(), rt);
        if (it != t.elements.end())
            out.push_back(static_cast<std::size_t>(it - t.elements.begin()));
    }
    return out;
}

// Index of the element whose graphic a touch at p hits, or -1.
int hitIndex(const Twin& t, const UiLayout& layout, Vec2 p) {
    Graphic* g = layout.raycast(p);
    for (std::size_t i = 0; i < t.elements.size(); ++i) {
        if (g && t.elements[i]->graphic() == g) return static_cast<int>(i);
    }
    return -1;
}

void expectSameLayout(const Twin& kept, const Twin& fresh, const UiLayout& keptLayout,
                      const UiLayout& freshLayout) {
    ASSERT_EQ(kept.elements.size(), fresh.elements.size());
    for (std::size_t i = 0; i < kept.elements.size(); ++i) {
        const RectTransform& a = *kept.elements[i];
        const RectTransform& b = *fresh.elements[i];
        SCOPED_TRACE(a.name());
        EXPECT_EQ(a.laidOut(), b.laidOut());
        if (!a.laidOut() || !b.laidOut()) continue;
        EXPECT_TRUE(sameBits(a.localRect(), b.localRect()));
        EXPECT_TRUE(sameBits(a.toScreen(), b.toScreen()));
        EXPECT_TRUE(sameBits(a.pixelsPerUnit(), b.pixelsPerUnit()));
        EXPECT_TRUE(sameBits(a.sizeDelta(), b.sizeDelta()));
        EXPECT_TRUE(sameBits(a.anchoredPosition(), b.anchoredPosition()));
        EXPECT_TRUE(sameBits(a.transform().localPosition(), b.transform().localPosition()));
    }
    EXPECT_EQ(drawIndices(kept, keptLayout), drawIndices(fresh, freshLayout));
    for (float x = 0; x <= 1080; x += 20) {
        for (float y = 0; y <= 1920; y += 20)
            ASSERT_EQ(hitIndex(kept, keptLayout, {x, y}), hitIndex(fresh, freshLayout, {x, y}))
                << "touch at " << x << ", " << y;
    }
}

}  // namespace

TEST(LayoutCache, EveryKindOfChangeLaysOutAsAFullPassWould) {
    UiScene ui;
    GameObject* cam = ui.object("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    UiSystem& service = UiSystem::current();
    service.setDrawing(false);  // the frames lay out nothing of the twins; the test does

    Twin kept(ui, "Kept"), fresh(ui, "Fresh");
    // Only the service's own canvases take pointer events in its frames: none of the twins'.
    auto untouchable = [&] {
        for (Twin* t : {&kept, &fresh}) {
            for (Canvas* c : t->canvases())
                c->receivesEvents = false;
        }
        for (Canvas* c : fresh.canvases())
            service.removeCanvas(*c);  // laid out by a fresh layout only
    };
    // Told its canvases' objects are gone after each pass, this layout keeps nothing: each of
    // its passes is a full one.
    UiLayout full;
    auto compare = [&] {
        service.layoutNow();
        full.run(fresh.enabledCanvases());
        for (Twin* t : {&kept, &fresh}) {
            for (Canvas* c : t->canvases())
                c->receivesEvents = true;
        }
        expectSameLayout(kept, fresh, service.layout(), full);
        for (Canvas* c : fresh.canvases())
            full.forget(c->gameObject());
        untouchable();
    };
    untouchable();
    ui.frames(1);
    compare();
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.name);
        change.make(ui, kept);
        change.make(ui, fresh);
        untouchable();
        ui.frames(1);  // destruction happens at the end of a frame
        // Fitters size from the last pass's rectangles, so a change may take passes to settle.
        for (int pass = 0; pass < 3; ++pass) {
            SCOPED_TRACE(pass);
            compare();
            if (HasFatalFailure()) return;
        }
    }
}
