// Where edit fields were last drawn, as a paint leaves them: what the
// pointer asks to show a text beam.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/display/pixel/field_noting_painter.h"
#include "app/ui/display/pixel/text_field_areas.h"

namespace ui::display {
namespace {

// Draws nothing: only what the noting painter passes on is counted.
class CountingPainter final : public Painter {
public:
    int edits = 0, others = 0;
    void Face(Rect) override { ++others; }
    void WindowFrame(Rect, const FrameLook&) override { ++others; }
    void PushButton(Rect, std::string_view, const ButtonLook&) override { ++others; }
    void Text(Rect, std::string_view, const TextLook&) override { ++others; }
    void GroupFrame(Rect, std::string_view) override { ++others; }
    void EditField(Rect, const EditLook&) override { ++edits; }
    void ListBox(Rect, const ListLook&) override { ++others; }
    void Icon(Point, const IconResource*) override { ++others; }
    void MarkIcon(Rect, IconMark) override { ++others; }
    void Menu(Rect, const MenuLook&) override { ++others; }
};

constexpr Rect kAll{0, 0, 400, 300};
constexpr Rect kField{10, 10, 110, 30};

TEST(TextFieldAreas, APaintLeavesTheFieldsItDrew) {
    const struct {
        const char* what;
        std::vector<Rect> clips;  // paints in turn, the field drawn in the first only
        std::vector<std::pair<Point, bool>> over;
    } cases[] = {
        {"a field drawn whole", {kAll}, {{{10, 10}, true}, {{109, 29}, true}, {{110, 29}, false}, {{9, 10}, false},
                                         {{50, 30}, false}}},
        {"a field drawn in part", {{0, 0, 60, 300}}, {{{59, 20}, true}, {{60, 20}, false}}},
        {"a field painted over whole", {kAll, {0, 0, 200, 100}}, {{{10, 10}, false}, {{109, 29}, false}}},
        {"a field painted over in its middle", {kAll, {40, 0, 60, 300}},
         {{{39, 20}, true}, {{40, 20}, false}, {{59, 20}, false}, {{60, 20}, true}}},
        {"a paint beside the field", {kAll, {200, 200, 300, 300}}, {{{10, 10}, true}}},
        {"a field painted over at a corner", {kAll, {0, 0, 20, 20}},
         {{{15, 15}, false}, {{25, 15}, true}, {{15, 25}, true}}},
    };
    for (const auto& c : cases) {
        TextFieldAreas areas;
        FieldNotingPainter noting(areas);
        CountingPainter inner;
        for (std::size_t i = 0; i < c.clips.size(); ++i) {
            Painter& p = noting.Begin(inner, 1, c.clips[i]);
            p.Face(c.clips[i]);
            if (i == 0) p.EditField(kField, EditLook{});
        }
        for (auto [at, inField] : c.over) EXPECT_EQ(areas.Contains(1, at), inField) << c.what << " at " << at.x << "," << at.y;
        EXPECT_EQ(inner.edits, 1) << c.what;
    }
}

TEST(TextFieldAreas, FieldsBelongToTheirWindowAndADisabledOneIsNone) {
    TextFieldAreas areas;
    FieldNotingPainter noting(areas);
    CountingPainter inner;
    EditLook disabled;
    disabled.enabled = false;
    noting.Begin(inner, 1, kAll).EditField(kField, EditLook{});
    noting.Begin(inner, 2, kAll).EditField(kField, disabled);
    EXPECT_TRUE(areas.Contains(1, {20, 20}));
    EXPECT_FALSE(areas.Contains(2, {20, 20}));
    EXPECT_EQ(inner.edits, 2);
    // A repaint of window 2 leaves window 1's field.
    noting.Begin(inner, 2, kAll).Face(kAll);
    EXPECT_TRUE(areas.Contains(1, {20, 20}));
    areas.Forget(1);
    EXPECT_FALSE(areas.Contains(1, {20, 20}));
}

TEST(TextFieldAreas, AFieldDrawnAgainWhereItWasCountsOnce) {
    TextFieldAreas areas;
    FieldNotingPainter noting(areas);
    CountingPainter inner;
    noting.Begin(inner, 1, kAll).EditField(kField, EditLook{});
    // The field moves: painted over where it was, drawn where it is.
    Painter& p = noting.Begin(inner, 1, kAll);
    p.Face(kAll);
    p.EditField(kField.Offset(0, 100), EditLook{});
    EXPECT_FALSE(areas.Contains(1, {20, 20}));
    EXPECT_TRUE(areas.Contains(1, {20, 120}));
}

}  // namespace
}  // namespace ui::display
