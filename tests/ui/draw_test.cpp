// What the UI hands the renderer: quads in draw order with group alpha, fills, nine slices,
// glyphs from the font atlas and viewport clips.
#include "runtime/render/overlay.h"
#include "tests/ui/ui_world.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sh::testing {
namespace {

class Drawing : public UiWorld {
protected:
    // Gathers quads from the scene as it stands, without running a frame. A test that needs an
    // update or a new layout has to step first.
    std::vector<OverlayQuad> collect() {
        std::vector<OverlayQuad> quads;
        world->module<OverlayRegistry>().collect(quads, {1280, 720});
        return quads;
    }
    // Corners 0 and 2 are opposite each other, top left and bottom right, so this gives the true
    // rectangle only for an upright quad. The dial's slices below are checked by their corners
    // instead.
    static Rect bounds(const OverlayQuad& q) {
        return {q.corners[0].x, q.corners[0].y, q.corners[2].x - q.corners[0].x, q.corners[2].y - q.corners[0].y};
    }
};

TEST_F(Drawing, ImagesInOrderWithGroupAlphaAndFills) {
    GameObject* root = canvas();
    // The group's alpha multiplies into what it holds: red at alpha 1 leaves here at 0.5.
    root->addComponent<CanvasGroup>()->alpha = 0.5f;
    imageBox("Back", root, {10, 20, 100, 50})->getComponent<Image>()->color = {1, 0, 0, 1};
    auto* bar = imageBox("Bar", root, {0, 100, 200, 20})->getComponent<Image>();
    bar->type = ImageType::Filled;
    // A quarter of 200 is a quad 50 wide, and its texture coordinates stop at 0.25 too, so the
    // picture is cut off and not squeezed.
    bar->fillAmount = 0.25f;
    auto* dial = imageBox("Dial", root, {300, 300, 100, 100})->getComponent<Image>();
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillAmount = 0.5f;
    imageBox("Gone", root, {0, 0, 10, 10})->getComponent<Image>()->color.a = 0;
    step();

    const auto quads = collect();
    // One quad for the plain image, one for the bar and four for half the dial. The image with
    // zero alpha adds none.
    ASSERT_EQ(quads.size(), 1u + 1u + 4u);
    EXPECT_EQ(bounds(quads[0]), (Rect{10, 20, 100, 50}));
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(bounds(quads[1]), (Rect{0, 100, 50, 20}));
    EXPECT_FLOAT_EQ(quads[1].uvs[2].x, 0.25f);
    // Half a dial: from the top clockwise to the bottom, all right of the centre line.
    for (std::size_t i = 2; i < 6; ++i)
        for (const Vector2& c : quads[i].corners) EXPECT_GE(c.x, 350 - 1e-3);
    // The first slice touches the top of the centre line and the last one its bottom, so the half
    // is covered from end to end.
    EXPECT_EQ(quads[2].corners[1], (Vector2{350, 300}));
    EXPECT_EQ(quads[5].corners[2], (Vector2{350, 400}));
}

TEST_F(Drawing, NineSliceKeepsBordersAndDropsTheCentreOnRequest) {
    auto sprite = std::make_shared<Sprite>();
    // A 30-pixel texture with borders of 10 splits into three equal parts each way, so the
    // centre's texture coordinates begin at 10/30.
    sprite->texture = std::make_shared<Texture>("frame", 30, 30);
    sprite->border = {10, 10, 10, 10};
    GameObject* root = canvas();
    auto* frame = imageBox("Frame", root, {100, 100, 200, 60})->getComponent<Image>();
    frame->sprite.value = sprite;
    frame->type = ImageType::Sliced;
    step();
    auto quads = collect();
    // Corners keep their 10 by 10 size while the rest stretches: 200 by 60 less a border on both
    // sides leaves a centre of 180 by 40. The quads come row by row, so index 4 is the centre and
    // index 8 the bottom right corner.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(bounds(quads[0]), (Rect{100, 100, 10, 10}));
    EXPECT_EQ(bounds(quads[4]), (Rect{110, 110, 180, 40}));
    EXPECT_NEAR(quads[4].uvs[0].x, 1.0f / 3, 1e-6);
    EXPECT_EQ(bounds(quads[8]), (Rect{290, 150, 10, 10}));
    frame->fillCenter = false;
    // No frame is needed in between, because the flag is read when the quads are collected.
    EXPECT_EQ(collect().size(), 8u);
}

TEST_F(Drawing, TextGlyphsAndViewportClip) {
    GameObject* root = canvas();
    GameObject* view = imageBox("View", root, {100, 100, 300, 200});
    auto* scroll = view->addComponent<ScrollRect>();
    // The content is three times as tall as the view, and it is a bare box that draws nothing
    // itself, so it adds no quad to the count below.
    GameObject* content = box("Content", view, {0, 0, 300, 600});
    scroll->content = content->getComponent<RectTransform>();
    auto* label = box("Title", content, {0, 0, 300, 50})->addComponent<Text>();
    label->text = "关卡选择";
    label->fontSize = 24;
    step();
    const auto quads = collect();
    // One quad for the view's image, then one for each of the four characters.
    ASSERT_EQ(quads.size(), 1u + 4u);
    EXPECT_EQ(quads[0].clip, (Vector4{0, 0, 0, 0})); // the viewport's own image is not clipped
    for (std::size_t i = 1; i < quads.size(); ++i) {
        // A clip holds left, top, width and height, here the view's own box; all zeros, as on the
        // view's image, stands for no clip.
        EXPECT_EQ(quads[i].clip, (Vector4{100, 100, 300, 200}));
        ASSERT_NE(quads[i].texture, nullptr);
        EXPECT_LT(quads[i - 1].corners[0].x, quads[i].corners[0].x) << "glyphs run left to right";
    }
    // Four characters on squares of 24 make 96, give or take 4.
    EXPECT_GT(label->preferredWidth(), 4 * 24 - 4);
    EXPECT_LT(label->preferredWidth(), 4 * 24 + 4);
}

} // namespace
} // namespace sh::testing

namespace sh::testing {
namespace {

// Labels are laid out once and drawn from the kept layout while nothing about them changes; a
// change to what they say or how they are set shows in the very next frame.
TEST_F(Drawing, LabelChangesShowInTheNextFrame) {
    // A summary of one drawing of the label, so that the rows below can compare before and after
    // without depending on exact glyph shapes.
    struct Glyphs {
        std::size_t count = 0;
        int rows = 0;
        float left = 0, height = 0;
    };
    struct Case {
        const char* what;
        std::function<void(Text&, RectTransform&)> change;
        std::function<void(const Glyphs& before, const Glyphs& after)> check;
    };
    // The starting text is "ABC" at size 24 in a box 400 wide, so "ABCD" is one glyph more and
    // "AB" one fewer. Narrowed to 40 the box has no room for "AB CD" on one line, and it breaks at
    // the space.
    const Case cases[] = {
        {"longer text", [](Text& t, RectTransform&) { t.text = "ABCD"; },
         [](const Glyphs& b, const Glyphs& a) { EXPECT_EQ(a.count, b.count + 1); }},
        {"larger type", [](Text& t, RectTransform&) { t.fontSize = 48; },
         [](const Glyphs& b, const Glyphs& a) { EXPECT_GT(a.height, b.height * 1.5f); }},
        {"a narrower box wraps", [](Text& t, RectTransform& rt) { t.text = "AB CD"; rt.sizeDelta.x = 40; },
         [](const Glyphs&, const Glyphs& a) { EXPECT_EQ(a.rows, 2); }},
        {"right-aligned", [](Text& t, RectTransform&) { t.alignment = TextAnchor::UpperRight; },
         [](const Glyphs& b, const Glyphs& a) { EXPECT_GT(a.left, b.left + 100); }},
        {"another label in its place", [](Text& t, RectTransform&) {
             // The object is fetched while the old label still exists, since the label is gone
             // after the frame that follows. The object outlives it and takes the new one.
             GameObject& o = t.gameObject();
             Object::destroy(&t);
             World::current()->frame();
             auto* fresh = o.addComponent<Text>();
             fresh->text = "AB";
             fresh->fontSize = 24;
         },
         [](const Glyphs& b, const Glyphs& a) { EXPECT_EQ(a.count, b.count - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has its own canvas and destroys it at the end; a label left over from an
        // earlier row would be counted with the next.
        GameObject* root = canvas();
        GameObject* labelBox = box("Label", root, {100, 100, 400, 50});
        auto* label = labelBox->addComponent<Text>();
        label->text = "ABC";
        label->fontSize = 24;
        auto glyphs = [&] {
            Glyphs g;
            std::vector<float> tops;
            for (const OverlayQuad& q : collect()) {
                // Glyphs carry the atlas page as their texture, so a quad without one is not a
                // glyph.
                if (!q.texture) continue;
                const Rect r = bounds(q);
                // The increment both counts the glyph and marks the first one, which must set the
                // left edge whatever the starting value of 0 says.
                if (g.count++ == 0 || r.x < g.left) g.left = r.x;
                g.height = std::max(g.height, r.height);
                // A glyph belongs to a row already seen if its top is less than its own height
                // away. With glyphs 17 high, tops at 100 and 101 are one row, while a top at 128
                // is 28 away and starts another.
                if (std::none_of(tops.begin(), tops.end(), [&](float y) { return std::abs(y - r.y) < r.height; }))
                    tops.push_back(r.y);
            }
            g.rows = static_cast<int>(tops.size());
            return g;
        };
        step();
        const Glyphs before = glyphs();
        // No frame runs between the two collections, so drawing again must not use up or alter the
        // kept layout.
        EXPECT_EQ(glyphs().count, before.count) << "drawn again unchanged";
        // The label is looked up afresh, and so is its rect. The change may replace the label, so
        // the pointer from above is not used after this.
        c.change(*labelBox->getComponent<Text>(), *labelBox->getComponent<RectTransform>());
        // One frame and no more, so a layout refreshed a frame late would fail the check.
        step();
        c.check(before, glyphs());
        Object::destroy(root);
        step();
    }
}

TEST_F(Drawing, CrossFadeRunsOnGameOrRealTime) {
    GameObject* root = canvas();
    auto* picture = box("Picture", root, {0, 0, 64, 64})->addComponent<RawImage>();
    picture->texture.value = std::make_shared<Texture>("photo", 4, 4);
    picture->uvRect = {0, 0, 0.5f, 1};
    auto* paused = imageBox("Paused", root, {100, 0, 64, 64})->getComponent<Image>();
    step();
    // Stops game time for both fades. The last argument of crossFadeAlpha() decides which clock is
    // used: true runs on real time and goes on, false waits for game time.
    Time::setTimeScale(0); // a pause menu: game time stands still
    picture->crossFadeAlpha(0, 0.2f, true);
    paused->crossFadeAlpha(0, 0.2f, false);
    stepSeconds(0.1);
    // Half of the 0.2 seconds has passed, in five frames of 0.02. A single frame moves the alpha
    // by 0.1, so an allowance of 0.06 does not let a whole frame go missing.
    EXPECT_NEAR(picture->fadeAlpha(), 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(paused->fadeAlpha(), 1);
    stepSeconds(0.2);
    const auto quads = collect();
    // By now 0.3 seconds have passed, more than the fade needs, so the picture is at zero. The
    // quad that remains is the image whose fade never moved.
    ASSERT_EQ(quads.size(), 1u); // the faded picture draws nothing
    EXPECT_EQ(quads[0].texture, nullptr);
    // A duration of 0 takes effect at once: the quads are collected again without a frame in
    // between.
    picture->crossFadeAlpha(1, 0, true);
    const auto again = collect();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].texture, picture->texture.value);
    // The uvRect shows the left half of the texture, so the right edge of the quad samples at 0.5.
    EXPECT_FLOAT_EQ(again[0].uvs[1].x, 0.5f);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // before the test ends.
    Time::setTimeScale(1);
}

} // namespace
} // namespace sh::testing
