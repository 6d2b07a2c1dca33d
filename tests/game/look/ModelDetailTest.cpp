// Round meshes with fewer steps on lower quality levels; the high level draws exactly what is authored.
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "support/ScratchDir.h"

namespace {

// Each call starts with its own empty MeshBuilder, so one model's geometry at one detail never
// adds to another's count. A detail of 1.0f is the baseline the quality levels are measured
// against.
engine::MeshData Built(const content::ContentFile& models, const std::string& name, const content::Palette& palette,
                       float detail) {
    engine::MeshBuilder b;
    content::ModelLibrary::Build(models, name, palette, b, detail);
    return b.build();
}

}  // namespace

TEST(ModelDetail, TheHighLevelBuildsTheAuthoredMeshesAndLowerOnesFewerTriangles) {
    engine::World reader;
    content::LoadedContent& loaded = content::LoadedContent::Of(reader);
    const content::ContentFile& models = content::ModelsContent::Of(loaded).file;
    const content::Palette palette = content::LookDataOf(loaded).palette;
    std::size_t authored = 0, normal = 0, low = 0;
    int fewer = 0;
    for (const auto& [name, model] : models.at("models").items()) {
        SCOPED_TRACE(name);
        const engine::MeshData full = Built(models, name, palette, 1.0f);
        const engine::MeshData high = Built(models, name, palette, content::ModelLibrary::DetailFor(3));
        // Vertices are compared by number only, indices one by one: level 3 has to give the same
        // triangles in the same order as detail 1.
        ASSERT_EQ(high.vertices.size(), full.vertices.size());
        EXPECT_EQ(high.indices, full.indices);
        const engine::MeshData mid = Built(models, name, palette, content::ModelLibrary::DetailFor(2));
        const engine::MeshData least = Built(models, name, palette, content::ModelLibrary::DetailFor(0));
        // Equality is allowed per model, since one without round parts has no steps to lose; the
        // sums after the loop demand a real drop.
        EXPECT_LE(mid.triangleCount(), full.triangleCount());
        EXPECT_LE(least.triangleCount(), mid.triangleCount());
        // The upper bounds above would also hold for a mesh reduced to nothing, so the lowest
        // level must keep at least one triangle.
        EXPECT_GT(least.triangleCount(), 0u);
        // The comparison adds 1 or 0, which counts the models that really got simpler at level 0.
        fewer += least.triangleCount() < full.triangleCount();
        authored += full.triangleCount();
        normal += mid.triangleCount();
        low += least.triangleCount();
    }
    EXPECT_GT(fewer, 10) << "the figures, hats, dishes and furniture have round parts";
    // In whole numbers: with 1000 authored triangles the limit is 1000 + 250, so low may be at
    // most 624.
    EXPECT_LT(low * 2, authored + authored / 4) << "half the steps: a little over half the triangles at most";
    EXPECT_LT(normal, authored);
}

// The library's meshes follow the world's quality level when a frame is built (keeping their handles),
// and go back to the authored ones on the high level.
TEST(ModelDetail, MeshesFollowTheQualityLevelOfTheFramesDrawn) {
    // Declared before the world, so it is destroyed after it and the data directory outlasts its
    // user.
    testsupport::ScratchDir dir;
    engine::WorldConfig config;
    config.dataDir = dir.str();
    engine::World world(config);
    content::RegisterGameContent(world, {});
    auto& library = world.subsystem<content::ModelLibrary>();
    library.setTheme(world, "Street");
    const engine::MeshHandle head = library.mesh(world, "Head");
    auto& assets = world.subsystem<engine::RenderAssets>();
    // Kept as a number, because the mesh behind the handle changes with the quality level below.
    const std::size_t authored = assets.mesh(head)->triangleCount();
    auto& quality = world.subsystem<engine::QualitySettings>();
    auto& render = world.subsystem<engine::RenderSystem>();

    quality.setQualityLevel(3);
    // Each level is set before a frame is built, as the meshes follow it only then.
    render.buildFrame(world);
    EXPECT_EQ(assets.mesh(head)->triangleCount(), authored);
    quality.setQualityLevel(1);
    render.buildFrame(world);
    EXPECT_LT(assets.mesh(head)->triangleCount(), authored);
    EXPECT_EQ(library.mesh(world, "Head"), head) << "the handle stays";
    const engine::MeshHandle far = assets.farMesh(head);
    ASSERT_TRUE(far) << "below the high level a model has a far mesh";
    EXPECT_LT(assets.mesh(far)->triangleCount(), assets.mesh(head)->triangleCount());
    // Returning to level 3 shows the reduction is not lasting: the full triangle count comes back
    // under the same handle.
    quality.setQualityLevel(3);
    render.buildFrame(world);
    EXPECT_EQ(assets.mesh(head)->triangleCount(), authored);
    EXPECT_FALSE(assets.farMesh(head)) << "the high level draws every mesh as authored";
}
