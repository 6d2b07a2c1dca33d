// The fully expanded restaurant on the four screen shapes a player brings (a 9:16 and a 9:19.5 phone, a
// 3:4 tablet, a landscape desktop window), at the smallest, the usual and the largest UI scale: every
// table with its chairs is on the screen, and every HUD control lies inside the screen, none over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerSettings.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/RestarauntManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

// Both tests take one fully expanded restaurant through each pair of screen shape and UI scale and
// measure where things land in screen pixels. SetUp replaces the world the base fixture opened,
// then Show resizes the screen and changes the player's UI scale in that same world. Controls and
// the camera are read only after Show has stepped the world, because they reflect the last layout.
// The first test checks positions, against the screen's edges and between controls; the second
// checks sizes, against those measured at scale 1.
struct Shape {
    const char* name;
    engine::Vec2 pixels;
};
const Shape kShapes[] = {{"Phone9x16", {1080, 1920}},
                         {"Phone9x19.5", {1080, 2340}},
                         {"Tablet3x4", {1536, 2048}},
                         {"Landscape16x9", {1920, 1080}}};

class ScreenShapesTest : public hudtest::RestaurantHudTest {
protected:
    void SetUp() override {
        hudtest::RestaurantHudTest::SetUp();
        // A first record of its own, fully expanded: the set-up's world saved a fresh one.
        world.reset();
        // The world is destroyed before its files go, so anything it writes while closing is
        // cleared too. Only the entries are removed; the folder itself stays.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(entry.path());
        content::ContentOptions options;
        options.fullRecord = true;
        OpenWorld(true, options);
    }
    // The world is kept from one call to the next, so size and scale are both set each time and
    // nothing carries over from the previous combination.
    void Show(const Shape& shape, float uiScale) {
        world->screen().setSize(shape.pixels);
        PlayerSettings& settings = PlayerSettings::Of(*world);
        settings.UiScale = uiScale;
        settings.MarkChanged();
        Step(3);  // the settings applied, the HUD laid out, the cameras on the new shape
    }
    // The HUD's controls drawn now (its buttons), by name, in screen pixels.
    std::vector<std::pair<std::string, engine::Rect>> Controls() {
        // The rectangles are copies, so a list taken at one scale can still be compared after the
        // next Show. The order is that of the active widgets, which the scale test relies on when
        // it pairs entries by index.
        std::vector<std::pair<std::string, engine::Rect>> out;
        UiSystem& ui = world->subsystem<UiSystem>();
        for (engine::Component* c : ui.activeWidgets())
            if (dynamic_cast<engine::Selectable*>(c))
                out.emplace_back(c->sceneObject().name(), engine::RectTransform::screenRectOf(c->sceneObject(), ui.screenSize()));
        return out;
    }
    using UiSystem = engine::UiSystem;
};

// Half a pixel of slack absorbs rounding in the layout: on a 1080 wide screen a right edge at
// 1080.4 passes and one at 1080.6 fails.
bool Inside(const engine::Rect& r, engine::Vec2 screen) {
    const float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.xMax() <= screen.x + slack && r.yMax() <= screen.y + slack;
}

// Controls must intersect on both axes by more than half a pixel, so neighbours sharing an edge
// pass. If a ends at x = 100, b starting at 99.6 is clear of it and b starting at 99.4 is not.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

}  // namespace

TEST_F(ScreenShapesTest, EveryTableAndEveryHudControlIsOnTheScreenAtEveryShapeAndSize) {
    const RestarauntManager& room = *world->findObjectOfType<RestarauntManager>();
    ASSERT_GE(room.tablelist.size(), 12u);
    int shown = 0;
    // A null entry adds nothing, so the count matches the list's size only if each table exists
    // and is active.
    for (const auto& table : room.tablelist) shown += table && table->sceneObject().activeInHierarchy();
    ASSERT_EQ(shown, static_cast<int>(room.tablelist.size())) << "every table of the full restaurant is out";
    for (const Shape& shape : kShapes) {
        for (const float scale : {0.75f, 1.0f, 1.5f}) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(scale));
            Show(shape, scale);
            const engine::Camera* camera = engine::Camera::main(*world);
            ASSERT_NE(camera, nullptr);
            for (const engine::Ref<CustomerTable>& table : room.tablelist) {
                ASSERT_TRUE(table);
                if (!table->sceneObject().activeInHierarchy()) continue;
                // The table and both its chairs (1.1 m to either side).
                for (const float side : {-1.4f, 0.0f, 1.4f}) {
                    // The offset runs along the world's x axis, and 1.4 reaches 0.3 past the
                    // chair's centre to leave room for its width.
                    const engine::Vec3 at = table->transform().position() + engine::Vec3{side, 0, 0};
                    const engine::Vec3 p = camera->worldToScreenPoint(at);
                    // A point behind the camera can still project to x and y within the screen, so
                    // depth is checked as well.
                    EXPECT_GT(p.z, 0);
                    EXPECT_TRUE(p.x >= 0 && p.x <= shape.pixels.x && p.y >= 0 && p.y <= shape.pixels.y)
                        << table->sceneObject().name() << " side " << side << " at " << p.x << ", " << p.y;
                }
            }
            const auto controls = Controls();
            // Without a minimum, an empty HUD would pass the loops below.
            ASSERT_GT(controls.size(), 6u);
            for (std::size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(Inside(controls[i].second, shape.pixels))
                    << controls[i].first << " " << controls[i].second.x << "," << controls[i].second.y << " "
                    << controls[i].second.width << "x" << controls[i].second.height;
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                        << controls[i].first << " over " << controls[j].first;
            }
        }
    }
}

TEST_F(ScreenShapesTest, TheUiScaleScalesEveryControlByItsFactor) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Show(shape, 1.0f);
        std::vector<std::pair<std::string, engine::Rect>> usual = Controls();
        for (const float scale : {0.75f, 1.25f, 1.5f}) {
            SCOPED_TRACE(scale);
            Show(shape, scale);
            const auto scaled = Controls();
            // Equal counts are required before indexing both lists together.
            ASSERT_EQ(scaled.size(), usual.size());
            for (std::size_t i = 0; i < usual.size(); ++i) {
                ASSERT_EQ(scaled[i].first, usual[i].first);
                // A control 200 pixels wide at scale 1 must measure 149 to 151 at 0.75 and 299 to
                // 301 at 1.5.
                EXPECT_NEAR(scaled[i].second.width, usual[i].second.width * scale, 1.0f) << scaled[i].first;
                EXPECT_NEAR(scaled[i].second.height, usual[i].second.height * scale, 1.0f) << scaled[i].first;
            }
        }
    }
}
