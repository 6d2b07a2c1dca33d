/*
 * Stands in front of another RenderBackend and decides for each frame whether to skip it, redraw a
 * part or draw it whole. A signature without matrices must first match the last drawn frame's;
 * then largestMove() measures how far instances moved on screen since the matrices kept by
 * remember(). Off-screen drawing bypasses all this and makes the next compared frame a full draw.
 */
#include "engine/render/RedrawFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/FrameSignature.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// The corners of a mesh's bounds: a point of the mesh moves on screen no more than the farthest-moving
// corner of its box (the move of a point is affine in the point).
void boundsCorners(const RenderAssets& assets, MeshHandle mesh, Vec4 (&corners)[8]) {
    // Without mesh data a box from -1 to 1 stands in. Bits 0, 1 and 2 of the index choose the high
    // x, y and z, so corner 5 is (hi.x, lo.y, hi.z).
    const MeshData* data = assets.mesh(mesh);
    const Vec3 lo = data ? data->boundsMin : Vec3(-1);
    const Vec3 hi = data ? data->boundsMax : Vec3(1);
    for (int i = 0; i < 8; ++i) corners[i] = Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
}

}  // namespace

RedrawFilter::RedrawFilter(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}

float RedrawFilter::largestMove(const RenderFrame& frame, const std::vector<std::vector<Mat4>>& drawn,
                                const RenderAssets& assets) {
    SceneArea unused;
    return largestMove(frame, drawn, assets, unused);
}

float RedrawFilter::largestMove(const RenderFrame& frame, const std::vector<std::vector<Mat4>>& drawn,
                                const RenderAssets& assets, SceneArea& area) {
    // Infinity means the two frames cannot be compared by movement; it exceeds the tolerance and
    // also fails the isfinite() test for a partial draw.
    constexpr float kApart = std::numeric_limits<float>::infinity();
    area = {1, 1, -1, -1};
    if (drawn.size() != frame.opaque.size() + frame.transparent.size()) return kApart;
    // One camera serves both old and new matrices. That holds for drawFrame() because view and
    // projection are part of the signature that had to match.
    const Mat4 viewProjection = frame.projection * frame.view;
    const Vec2 halfSize(0.5f * static_cast<float>(frame.width), 0.5f * static_cast<float>(frame.height));
    float most = 0;
    Vec2 lo(1), hi(-1);
    std::size_t index = 0;
    Vec4 corners[8];
    for (const std::vector<DrawBatch>* list : {&frame.opaque, &frame.transparent}) {
        for (const DrawBatch& batch : *list) {
            const std::vector<Mat4>& before = drawn[index++];
            if (before.size() != batch.models.size()) return kApart;
            bool haveCorners = false;
            for (std::size_t k = 0; k < batch.models.size(); ++k) {
                if (batch.models[k] == before[k]) continue;
                if (!haveCorners) boundsCorners(assets, batch.mesh, corners);
                haveCorners = true;
                const Mat4 now = viewProjection * batch.models[k];
                const Mat4 then = viewProjection * before[k];
                for (const Vec4& corner : corners) {
                    const Vec4 a = now * corner;
                    const Vec4 b = then * corner;
                    if (a.w <= 1e-4f || b.w <= 1e-4f) return kApart;  // at or behind the camera
                    const Vec2 at = Vec2(a) / a.w;
                    const Vec2 was = Vec2(b) / b.w;
                    // Normalized coordinates span 2 units across the target, hence half its size:
                    // at a width of 1920, a move of 0.001 is 0.96 pixels.
                    const Vec2 moved = (at - was) * halfSize;
                    most = std::max(most, std::max(std::abs(moved.x), std::abs(moved.y)));
                    // Both places count, since the spot an instance left has to be repainted as
                    // well as the one it reached.
                    lo = glm::min(lo, glm::min(at, was));
                    hi = glm::max(hi, glm::max(at, was));
                }
            }
        }
    }
    if (hi.x >= lo.x && hi.y >= lo.y) area = {lo.x, lo.y, hi.x, hi.y};
    return most;
}

// Flattens opaque then transparent batches into one list; largestMove() walks them in the same
// order and pairs them by index alone.
void RedrawFilter::remember(const RenderFrame& frame) {
    drawnMatrices_.resize(frame.opaque.size() + frame.transparent.size());
    std::size_t index = 0;
    for (const std::vector<DrawBatch>* list : {&frame.opaque, &frame.transparent})
        for (const DrawBatch& batch : *list) drawnMatrices_[index++] = batch.models;
}

void RedrawFilter::drawFrame(const RenderFrame& frame, const RenderAssets& assets) {
    if (offscreen_) {
        inner_->drawFrame(frame, assets);
        return;
    }
    if (enabled_) {
        const std::uint64_t signature = frameSignatureWithoutMatrices(frame, assets);
        const bool comparable = valid_ && signature == last_;
        SceneArea area;
        const float moved = comparable ? largestMove(frame, drawnMatrices_, assets, area) : 0.0f;
        // A skipped frame is not remembered, so slow drift adds up against the last drawn one: at
        // 0.4 of the tolerance per frame, two frames are skipped and the third, at 1.2, is drawn.
        if (comparable && moved < kTolerancePixels) {
            ++skipped_;
            return;
        }
        last_ = signature;
        remember(frame);
        valid_ = true;
        // Only some instances moved: the scene need be drawn again only where they were and are.
        const float covered = 0.25f * std::max(0.0f, area.x1 - area.x0) * std::max(0.0f, area.y1 - area.y0);
        // The full area is 2 x 2 units, so the factor 0.25 turns covered into a share: x from -0.5
        // to 0.5 and y from -1 to 0 gives 0.25. Without a matching signature something besides
        // matrices may have changed, so the whole frame is drawn.
        if (comparable && partial_ && std::isfinite(moved) && covered < kLargestPart) {
            inner_->drawFrameArea(frame, assets, area);
            ++drawnInPart_;
            ++drawn_;
            drewSincePresent_ = true;
            return;
        }
    }
    inner_->drawFrame(frame, assets);
    ++drawn_;
    drewSincePresent_ = true;
}

bool RedrawFilter::beginOffscreen(int width, int height) {
    const bool ok = inner_->beginOffscreen(width, height);
    // A refused target leaves the flag off, so later frames keep going through the comparison.
    offscreen_ = ok;
    return ok;
}

void RedrawFilter::endOffscreen() {
    inner_->endOffscreen();
    offscreen_ = false;
    valid_ = false;
}

// Reads and clears the flag, so a second call before another draw returns false; skipped and
// off-screen frames never set it.
bool RedrawFilter::takeDrawn() {
    const bool drew = drewSincePresent_;
    drewSincePresent_ = false;
    return drew;
}

}  // namespace engine
