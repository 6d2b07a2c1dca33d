#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Overlap.h"

namespace engine {

namespace {

std::out_of_range unknownId(ColliderId id) {
    return std::out_of_range("TriggerWorld: unknown collider id " + std::to_string(id.value));
}

}  // namespace

ColliderId TriggerWorld::add(const ColliderDesc& desc) {
    validateShape(desc.shape);
    validatePose(desc.pose);
    Collider c{ColliderId{nextId_++}, desc, {}, {}};
    refresh(c);
    // Ids only grow, so appending keeps the list sorted.
    colliders_.push_back(std::move(c));
    return colliders_.back().id;
}

bool TriggerWorld::remove(ColliderId id) {
    const auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                                     [](const Collider& c, ColliderId v) { return c.id < v; });
    if (it == colliders_.end() || it->id != id) return false;
    departing_.push_back({id, std::move(it->desc.tag), it->desc.user});
    colliders_.erase(it);
    return true;
}

const TriggerWorld::Collider* TriggerWorld::find(ColliderId id) const {
    const auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                                     [](const Collider& c, ColliderId v) { return c.id < v; });
    return it != colliders_.end() && it->id == id ? &*it : nullptr;
}

TriggerWorld::Collider& TriggerWorld::get(ColliderId id) {
    const Collider* c = find(id);
    if (!c) throw unknownId(id);
    return const_cast<Collider&>(*c);
}

const TriggerWorld::Departed* TriggerWorld::findDeparted(ColliderId id) const {
    for (const auto* list : {&departing_, &departed_})
        for (const Departed& d : *list)
            if (d.id == id) return &d;
    return nullptr;
}

void TriggerWorld::setPose(ColliderId id, const Pose& pose) {
    Collider& c = get(id);
    validatePose(pose);
    c.desc.pose = pose;
    refresh(c);
}

void TriggerWorld::setShape(ColliderId id, const ColliderShape& shape) {
    Collider& c = get(id);
    validateShape(shape);
    c.desc.shape = shape;
    refresh(c);
}

void TriggerWorld::setShapeAndPose(ColliderId id, const ColliderShape& shape, const Pose& pose) {
    Collider& c = get(id);
    // Most colliders (chairs, counter spots, stoves) stand still: their world shape is already known.
    if (c.desc.shape == shape && c.desc.pose == pose) return;
    validateShape(shape);
    validatePose(pose);
    c.desc.shape = shape;
    c.desc.pose = pose;
    refresh(c);
}

void TriggerWorld::place(ColliderId id, const ColliderShape& shape, const Pose& pose, std::uint32_t layer,
                         std::uint32_t mask, std::uint64_t group) {
    Collider& c = get(id);
    if (!(c.desc.shape == shape && c.desc.pose == pose)) {
        validateShape(shape);
        validatePose(pose);
        c.desc.shape = shape;
        c.desc.pose = pose;
        refresh(c);
    }
    c.desc.layer = layer;
    c.desc.mask = mask;
    c.desc.group = group;
    c.desc.enabled = true;
}

void TriggerWorld::setEnabled(ColliderId id, bool enabled) { get(id).desc.enabled = enabled; }
void TriggerWorld::setTag(ColliderId id, std::string tag) { get(id).desc.tag = std::move(tag); }
void TriggerWorld::setUser(ColliderId id, void* user) { get(id).desc.user = user; }
void TriggerWorld::setGroup(ColliderId id, std::uint64_t group) { get(id).desc.group = group; }

void TriggerWorld::setFilter(ColliderId id, std::uint32_t layer, std::uint32_t mask) {
    Collider& c = get(id);
    c.desc.layer = layer;
    c.desc.mask = mask;
}

const std::string& TriggerWorld::tag(ColliderId id) const {
    if (const Collider* c = find(id)) return c->desc.tag;
    if (const Departed* d = findDeparted(id)) return d->tag;
    throw unknownId(id);
}

void* TriggerWorld::user(ColliderId id) const {
    if (const Collider* c = find(id)) return c->desc.user;
    if (const Departed* d = findDeparted(id)) return d->user;
    throw unknownId(id);
}

void TriggerWorld::refresh(Collider& c) {
    c.worldShape = toWorld(c.desc.shape, c.desc.pose);
    c.bounds = boundsOf(c.worldShape);
    // Grow by the slop so the broad phase keeps pairs that the narrow phase calls touching.
    c.bounds.min -= Vec3(kContactSlop);
    c.bounds.max += Vec3(kContactSlop);
}

bool TriggerWorld::canMeet(const Collider& a, const Collider& b) {
    if (a.desc.group != 0 && a.desc.group == b.desc.group) return false;
    return (a.desc.layer & b.desc.mask) != 0 && (b.desc.layer & a.desc.mask) != 0;
}

namespace {

// A collider spanning more strips than this goes to the all-against-it list instead.
constexpr std::int64_t kMaxStripsPerCollider = 8;
// Keeps strip numbers small when a few colliders lie very far apart.
constexpr float kMaxStripCount = 1 << 20;

}  // namespace

void TriggerWorld::test(const Collider& a, const Collider& b) {
    if (!canMeet(a, b) || !overlaps(a.worldShape, b.worldShape)) return;
    found_.push_back(a.id < b.id ? Pair{a.id, b.id} : Pair{b.id, a.id});
}

void TriggerWorld::findContacts() {
    found_.clear();
    sweep_.clear();
    active_.clear();
    boxes_.clear();
    wide_.clear();
    extents_.clear();
    candidates_ = 0;

    // The bounds of the enabled colliders side by side: the passes below read nothing else.
    for (std::uint32_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i].desc.enabled) {
            active_.push_back(i);
            boxes_.push_back(colliders_[i].bounds);
        }
    const std::size_t n = active_.size();
    if (n < 2) return;

    // Sweep along the axis where the colliders spread most and cut strips across the next one, so a
    // row of queue spots or a room full of chairs never piles up on one coordinate.
    Vec3 sum(0.0f);
    Vec3 sumSq(0.0f);
    for (const Aabb& b : boxes_) {
        const Vec3 mid = (b.min + b.max) * 0.5f;
        sum += mid;
        sumSq += mid * mid;
    }
    const Vec3 mean = sum / static_cast<float>(n);
    const Vec3 spread = sumSq / static_cast<float>(n) - mean * mean;
    int axes[3] = {0, 1, 2};
    std::stable_sort(axes, axes + 3, [&](int a, int b) { return spread[a] > spread[b]; });
    const int sweepAxis = axes[0];
    const int stripAxis = axes[1];

    // Strips about two typical colliders wide: most colliders sit in one or two of them.
    float lo = boxes_[0].min[stripAxis];
    float hi = boxes_[0].max[stripAxis];
    for (const Aabb& b : boxes_) {
        extents_.push_back(b.max[stripAxis] - b.min[stripAxis]);
        lo = std::min(lo, b.min[stripAxis]);
        hi = std::max(hi, b.max[stripAxis]);
    }
    std::nth_element(extents_.begin(), extents_.begin() + static_cast<std::ptrdiff_t>(n / 2), extents_.end());
    const float width = std::max({2.0f * extents_[n / 2], (hi - lo) / kMaxStripCount, 1e-4f});
    auto stripOf = [&](float v) -> std::int64_t {
        // Clamped (and NaN read as 0) so absurdly large volumes still get a valid strip number.
        const double t = std::floor((static_cast<double>(v) - lo) / width);
        return t > 0 ? static_cast<std::int64_t>(std::min(t, 1e15)) : 0;
    };

    std::int64_t lastStrip = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const Aabb& b = boxes_[k];
        const std::int64_t first = stripOf(b.min[stripAxis]);
        const std::int64_t last = stripOf(b.max[stripAxis]);
        if (last - first >= kMaxStripsPerCollider) {
            wide_.push_back(active_[k]);
            continue;
        }
        lastStrip = std::max(lastStrip, last);
        for (std::int64_t s = first; s <= last; ++s) sweep_.push_back({s, b.min[sweepAxis], b.max[sweepAxis], k});
    }
    sortSweep(lastStrip);

    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        const SweepItem& si = sweep_[i];
        const Aabb& a = boxes_[si.index];
        for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].strip == si.strip && sweep_[j].min <= si.max;
             ++j) {
            const Aabb& b = boxes_[sweep_[j].index];
            ++candidates_;
            if (!a.overlaps(b)) continue;
            // A pair sharing several strips is tested once: in the strip where their overlap begins.
            if (stripOf(std::max(a.min[stripAxis], b.min[stripAxis])) != si.strip) continue;
            test(colliders_[active_[si.index]], colliders_[active_[sweep_[j].index]]);
        }
    }

    // Wide colliders against everything (each wide pair once, from its lower index).
    for (std::uint32_t w : wide_) {
        const Collider& a = colliders_[w];
        for (std::uint32_t i : active_) {
            if (i == w || (i < w && std::binary_search(wide_.begin(), wide_.end(), i))) continue;
            const Collider& b = colliders_[i];
            ++candidates_;
            if (a.bounds.overlaps(b.bounds)) test(a, b);
        }
    }
    std::sort(found_.begin(), found_.end());
}

// By strip, then by the start along the sweep axis, then by collider: a strict order, so the result is
// the same whichever way it is reached. Strips are few and hold a handful of colliders each, so the
// items are counted into their strips and each strip is sorted by insertion; far-flung colliders with
// many empty strips between them take the general sort.
void TriggerWorld::sortSweep(std::int64_t lastStrip) {
    auto before = [](const SweepItem& a, const SweepItem& b) {
        if (a.strip != b.strip) return a.strip < b.strip;
        return a.min != b.min ? a.min < b.min : a.index < b.index;
    };
    const std::size_t strips = static_cast<std::size_t>(lastStrip) + 1;
    if (lastStrip < 0 || strips > 4 * sweep_.size() + 64) {
        std::sort(sweep_.begin(), sweep_.end(), before);
        return;
    }
    stripStarts_.assign(strips + 1, 0);
    for (const SweepItem& item : sweep_) ++stripStarts_[static_cast<std::size_t>(item.strip) + 1];
    for (std::size_t s = 0; s < strips; ++s) stripStarts_[s + 1] += stripStarts_[s];
    sorted_.resize(sweep_.size());
    // Items come in collider order, so each strip's run starts out close to its order along the sweep.
    for (const SweepItem& item : sweep_) sorted_[stripStarts_[static_cast<std::size_t>(item.strip)]++] = item;
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        const SweepItem item = sorted_[i];
        std::size_t j = i;
        for (; j > 0 && before(item, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = item;
    }
    sweep_.swap(sorted_);
}

void TriggerWorld::notify(TriggerPhase phase, const Pair& p, bool loHears, bool hiHears) {
    auto userOf = [this](ColliderId id) -> void* {
        if (const Collider* c = find(id)) return c->desc.user;
        const Departed* d = findDeparted(id);
        return d ? d->user : nullptr;
    };
    void* loUser = userOf(p.lo);
    void* hiUser = userOf(p.hi);
    if (loHears) events_.push_back({phase, p.lo, p.hi, loUser, hiUser, !hiHears});
    if (hiHears) events_.push_back({phase, p.hi, p.lo, hiUser, loUser, !loHears});
}

const std::vector<TriggerEvent>& TriggerWorld::step() {
    ++steps_;
    // What left before the previous step has had its exits read by now.
    departed_ = std::move(departing_);
    departing_.clear();
    events_.clear();

    findContacts();

    auto hears = [this](ColliderId id) {
        const Collider* c = find(id);
        return c != nullptr && c->desc.enabled;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            notify(TriggerPhase::Exit, contacts_[i], hears(contacts_[i].lo), hears(contacts_[i].hi));
            ++i;
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            notify(TriggerPhase::Enter, found_[j], true, true);
            ++j;
        } else {
            notify(TriggerPhase::Stay, found_[j], true, true);
            ++i;
            ++j;
        }
    }
    contacts_.swap(found_);
    return events_;
}

bool TriggerWorld::touching(ColliderId a, ColliderId b) const {
    const Pair p = a < b ? Pair{a, b} : Pair{b, a};
    return std::binary_search(contacts_.begin(), contacts_.end(), p);
}

std::vector<ColliderId> TriggerWorld::contactsOf(ColliderId id) const {
    std::vector<ColliderId> out;
    for (const Pair& p : contacts_) {
        if (p.lo == id) out.push_back(p.hi);
        if (p.hi == id) out.push_back(p.lo);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
