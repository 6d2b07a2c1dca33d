/*
 * Checks how UI quads are gathered into as few draw commands as possible. Each quad adds four
 * vertices and six indices to shared arrays, and a command covers a range of the indices plus the
 * textures those quads use. Shade, clip and texture slot are stored in the vertices, so quads that
 * differ in them can share a command. AddQuad() places each quad by its index, which lets the
 * tests find it again in the output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/UiDrawList.h"

using namespace engine;

namespace {

TextureHandle Tex(std::uint32_t id) { return TextureHandle{id}; }

// A unit quad at x = index, so each quad can be found again.
void AddQuad(UiDrawList& list, int index, TextureHandle texture, UiShade shade = UiShade::Textured, Rect clip = {}) {
    const float x = static_cast<float>(index);
    // The corners go round the quad from the bottom left, so corners 1 and 2 are the right-hand
    // ones; the position check further down counts on this order.
    const UiVertex corners[4] = {{{x, 0}, {0, 0}}, {{x + 1, 0}, {1, 0}}, {{x + 1, 1}, {1, 1}}, {{x, 1}, {0, 1}}};
    list.addQuad(corners, texture, shade, clip);
}

}  // namespace

// Five quads give 5 * 6 = 30 indices and 5 * 4 = 20 vertices, all in one command. The one texture
// in use appears in two quads and takes a single slot.
TEST(UiDrawList, ShadesClipsAndUntexturedQuadsNeverSplitACommand) {
    UiDrawList list;
    AddQuad(list, 0, {}, UiShade::Textured);
    AddQuad(list, 1, {}, UiShade::RoundedRect, {0, 0, 10, 10});
    AddQuad(list, 2, Tex(7), UiShade::SdfText);
    AddQuad(list, 3, {}, UiShade::RoundedRect, {5, 5, 1, 1});
    AddQuad(list, 4, Tex(7), UiShade::Textured);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexOffset, 0u);
    EXPECT_EQ(list.commands[0].indexCount, 30u);
    ASSERT_EQ(list.vertices.size(), 20u);
    // What each quad was added with travels on all four of its corners.
    const UiShade shades[] = {UiShade::Textured, UiShade::RoundedRect, UiShade::SdfText, UiShade::RoundedRect,
                              UiShade::Textured};
    const Rect clips[] = {{}, {0, 0, 10, 10}, {}, {5, 5, 1, 1}, {}};
    const TextureHandle textures[] = {{}, {}, Tex(7), {}, Tex(7)};
    for (int q = 0; q < 5; ++q)
        for (int c = 0; c < 4; ++c) {
            const UiVertex& v = list.vertices[q * 4 + c];
            EXPECT_EQ(v.position.x, static_cast<float>(q + (c == 1 || c == 2)));
            EXPECT_EQ(v.shade, shades[q]) << q;
            EXPECT_EQ(v.clip, clips[q]) << q;
            EXPECT_EQ(list.commands[0].textureOf(v), textures[q]) << q;
        }
    // Indices keep the order quads were added in (painter's order).
    for (std::size_t i = 0; i < list.indices.size(); i += 6) EXPECT_EQ(list.indices[i], i / 6 * 4);
}

TEST(UiDrawList, ANewCommandStartsOnlyWhenATextureFindsNoFreeSlot) {
    UiDrawList list;
    for (std::uint32_t t = 1; t <= kUiTextureSlots; ++t) AddQuad(list, static_cast<int>(t), Tex(t));
    AddQuad(list, 10, Tex(1));  // already held: same command
    AddQuad(list, 11, {});      // no texture: same command
    ASSERT_EQ(list.commands.size(), 1u);
    // Every slot of the first command is taken by now, so this texture has to open a second one.
    AddQuad(list, 12, Tex(99));  // one texture too many
    AddQuad(list, 13, Tex(1));   // held by the first command only: the second takes it too
    AddQuad(list, 14, {}, UiShade::RoundedRect);
    ASSERT_EQ(list.commands.size(), 2u);
    const UiDrawCommand& first = list.commands[0];
    const UiDrawCommand& second = list.commands[1];
    EXPECT_EQ(first.indexCount, 6u * (kUiTextureSlots + 2));
    EXPECT_EQ(second.indexOffset, first.indexOffset + first.indexCount);
    // Three quads of six indices. The last has no texture and joins the open command without using
    // a slot.
    EXPECT_EQ(second.indexCount, 18u);
    EXPECT_EQ(second.textures[0], Tex(99));
    EXPECT_EQ(second.textures[1], Tex(1));
    EXPECT_FALSE(second.textures[2]);
    // The first command holds one quad per slot and two more, at four vertices each, so this is
    // the first vertex of the quad with texture 99.
    const std::size_t v99 = (kUiTextureSlots + 2) * 4;
    EXPECT_EQ(second.textureOf(list.vertices[v99]), Tex(99));
    EXPECT_EQ(second.textureOf(list.vertices[v99 + 4]), Tex(1));
    // Slot 0 in a vertex means no texture. Real slots count from 1, so slot 1 reads textures[0].
    EXPECT_EQ(list.vertices[v99 + 8].textureSlot, 0);
    EXPECT_FALSE(second.textureOf(list.vertices[v99 + 8]));
    list.clear();
    EXPECT_TRUE(list.empty());
    // Clearing also has to forget which textures were held; otherwise this one wouldn't land in
    // the first place of a new command.
    AddQuad(list, 0, Tex(5));
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].textures[0], Tex(5));
}

TEST(UiDrawList, ASlotOutOfRangeReadsNoTexture) {
    UiDrawCommand command;
    // With every place filled, an empty result can come only from the range check and not from an
    // unused slot. The last valid slot is kUiTextureSlots itself, because slots count from 1.
    command.textures.fill(Tex(3));
    UiVertex v;
    for (int slot : {0, kUiTextureSlots + 1, 255}) {
        v.textureSlot = static_cast<std::uint8_t>(slot);
        EXPECT_FALSE(command.textureOf(v)) << slot;
    }
    v.textureSlot = kUiTextureSlots;
    EXPECT_EQ(command.textureOf(v), Tex(3));
}
