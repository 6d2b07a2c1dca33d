// content/data/models.json: every model built into a mesh with the shipped palette. A model that builds
// has vertices, all at finite positions.
#include <cmath>

#include "content/common/ContentFile.h"
#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

// Only the model file comes from the input. The palette is read from looks.json, so the colours
// the models are built with do not vary from one input to the next.
void ModelsFile(std::string_view input) {
    ReadAsContent("data/models.json", input, [] {
        const content::Palette palette = content::ReadLookData(content::ContentFile::Load("data/looks.json")).palette;
        const content::ContentFile models =
            content::ModelsContent::Read(content::ContentFile::Load("data/models.json"), palette).file;
        // Build looks each model up by name in the whole file, so the node itself goes unused. The
        // builder is made anew for each model; a shared one could carry vertices over and let an
        // empty model pass the check below.
        for (const auto& [name, node] : models.at("models").items()) {
            engine::MeshBuilder builder;
            content::ModelLibrary::Build(models, name, palette, builder);
            const engine::MeshData mesh = builder.build();
            // This has to be asked separately, as the loop below passes a mesh with no vertices
            // without checking anything.
            Require(!mesh.vertices.empty(), "model " + name + " has no vertices");
            for (const engine::Vertex& v : mesh.vertices)
                Require(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z),
                        "model " + name + " has a vertex at a position that is not finite");
        }
    });
}

}  // namespace fuzz
