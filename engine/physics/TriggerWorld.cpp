#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <variant>
#include <stdexcept>

#include "engine/physics/Overlap.h"

namespace engine {

namespace {

std::out_of_range unknownId(ColliderId id) {
    return std::out_of_range("TriggerWorld: unknown collider id " + std::to_string(id.value));
}

}  // namespace

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

ColliderId TriggerWorld::add(const ColliderDesc& desc) {
    validateShape(desc.shape);
    validatePose(desc.pose);
    Collider c{ColliderId{nextId_++}, desc, toWorld(desc.shape, desc.pose), {}};
    placeBounds(c);
    // Ids only grow, so appending keeps the list sorted.
    colliders_.push_back(std::move(c));
    hot_.emplace_back();
    ids_.push_back(colliders_.back().id);
    ++layout_;
    membersValid_ = false;
    touch(colliders_.size() - 1);
    return colliders_.back().id;
}

bool TriggerWorld::remove(ColliderId id) {
    const std::size_t i = indexOf(id);
    if (i == kNone) return false;
    departing_.push_back({id, std::move(colliders_[i].desc.tag), colliders_[i].desc.user});
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(i));
    if (hot_[i].enabled) --enabledCount_;
    hot_.erase(hot_.begin() + static_cast<std::ptrdiff_t>(i));
    changedListValid_ = false;  // positions moved
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(i));
    ++layout_;
    membersValid_ = false;  // positions moved
    return true;
}

std::size_t TriggerWorld::indexOf(ColliderId id) const {
    const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    return it != ids_.end() && *it == id ? static_cast<std::size_t>(it - ids_.begin()) : kNone;
}

const TriggerWorld::Collider* TriggerWorld::find(ColliderId id) const {
    const std::size_t i = indexOf(id);
    return i == kNone ? nullptr : &colliders_[i];
}

std::size_t TriggerWorld::get(ColliderId id) const {
    const std::size_t i = indexOf(id);
    if (i == kNone) throw unknownId(id);
    return i;
}

const TriggerWorld::Departed* TriggerWorld::findDeparted(ColliderId id) const {
    for (const auto* list : {&departing_, &departed_})
        for (const Departed& d : *list)
            if (d.id == id) return &d;
    return nullptr;
}

void TriggerWorld::touch(std::size_t i) {
    const Collider& c = colliders_[i];
    Hot& h = hot_[i];
    // The filter lists hold on while only bounds change; anything else lays them out again.
    if (membersValid_ && h.enabled && c.desc.enabled && h.layer == c.desc.layer && h.mask == c.desc.mask)
        members_[h.slot].bounds = c.bounds;
    else
        membersValid_ = false;
    if (!h.changed) changedList_.push_back(static_cast<std::uint32_t>(i));
    if (h.enabled != c.desc.enabled) enabledCount_ = c.desc.enabled ? enabledCount_ + 1 : enabledCount_ - 1;
    h = {c.bounds, c.desc.group, c.desc.layer, c.desc.mask, h.slot, c.desc.enabled, true};
}

void TriggerWorld::setPose(ColliderId id, const Pose& pose) {
    const std::size_t i = get(id);
    validatePose(pose);
    colliders_[i].desc.pose = pose;
    if (refresh(colliders_[i])) touch(i);
}

void TriggerWorld::setShape(ColliderId id, const ColliderShape& shape) {
    const std::size_t i = get(id);
    validateShape(shape);
    colliders_[i].desc.shape = shape;
    if (refresh(colliders_[i])) touch(i);
}

void TriggerWorld::setShapeAndPose(ColliderId id, const ColliderShape& shape, const Pose& pose) {
    const std::size_t i = get(id);
    Collider& c = colliders_[i];
    // Most colliders (chairs, counter spots, stoves) stand still: their world shape is already known.
    const bool sameShape = c.desc.shape == shape;
    if (sameShape && c.desc.pose == pose) return;
    if (!sameShape) validateShape(shape);  // as in place()
    validatePose(pose);
    c.desc.shape = shape;
    c.desc.pose = pose;
    if (refresh(c)) touch(i);
}

void TriggerWorld::place(ColliderId id, const ColliderShape& shape, const Pose& pose, std::uint32_t layer,
                         std::uint32_t mask, std::uint64_t group) {
    const std::size_t i = get(id);
    Collider& c = colliders_[i];
    bool changed = false;
    const bool sameShape = c.desc.shape == shape;
    if (!(sameShape && c.desc.pose == pose)) {
        // A walking figure's collider keeps its shape and changes its pose: the stored shape was checked
        // when it was stored (every way in checks it), and one equal to it passes as it did.
        if (!sameShape) validateShape(shape);
        validatePose(pose);
        c.desc.shape = shape;
        c.desc.pose = pose;
        changed = refresh(c);
    }
    changed = changed || c.desc.layer != layer || c.desc.mask != mask || c.desc.group != group || !c.desc.enabled;
    c.desc.layer = layer;
    c.desc.mask = mask;
    c.desc.group = group;
    c.desc.enabled = true;
    if (changed) touch(i);
}

void TriggerWorld::setEnabled(ColliderId id, bool enabled) {
    const std::size_t i = get(id);
    if (colliders_[i].desc.enabled == enabled) return;
    colliders_[i].desc.enabled = enabled;
    touch(i);
}

void TriggerWorld::setTag(ColliderId id, std::string tag) { colliders_[get(id)].desc.tag = std::move(tag); }
void TriggerWorld::setUser(ColliderId id, void* user) { colliders_[get(id)].desc.user = user; }

void TriggerWorld::setGroup(ColliderId id, std::uint64_t group) {
    const std::size_t i = get(id);
    if (colliders_[i].desc.group == group) return;
    colliders_[i].desc.group = group;
    touch(i);
}

void TriggerWorld::setFilter(ColliderId id, std::uint32_t layer, std::uint32_t mask) {
    const std::size_t i = get(id);
    Collider& c = colliders_[i];
    if (c.desc.layer == layer && c.desc.mask == mask) return;
    c.desc.layer = layer;
    c.desc.mask = mask;
    touch(i);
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

namespace {

// Bit for bit (the volumes hold floats only, without padding): a sphere turned in place, or a pose
// written again, leaves the volume as it was.
bool sameVolume(const WorldShape& a, const WorldShape& b) {
    return a.index() == b.index() && std::visit(
                                         [&b](const auto& x) {
                                             using S = std::decay_t<decltype(x)>;
                                             return std::memcmp(&x, std::get_if<S>(&b), sizeof(S)) == 0;
                                         },
                                         a);
}

}  // namespace

bool TriggerWorld::refresh(Collider& c) {
    const WorldShape volume = toWorld(c.desc.shape, c.desc.pose);
    if (sameVolume(volume, c.worldShape)) return false;
    c.worldShape = volume;
    placeBounds(c);
    return true;
}

void TriggerWorld::placeBounds(Collider& c) {
    c.bounds = boundsOf(c.worldShape);
    // Grow by the slop so the broad phase keeps pairs that the narrow phase calls touching.
    c.bounds.min -= Vec3(kContactSlop);
    c.bounds.max += Vec3(kContactSlop);
}

bool TriggerWorld::canMeet(const Hot& a, const Hot& b) {
    if (a.group != 0 && a.group == b.group) return false;
    return (a.layer & b.mask) != 0 && (b.layer & a.mask) != 0;
}

std::size_t TriggerWorld::fewChangedLimit(std::size_t n) {
    // Comparing d changed colliders with all n costs d * n: within O(n log n) while d grows like log n.
    return 4 + 2 * static_cast<std::size_t>(std::bit_width(n));
}

namespace {

// A collider spanning more strips than this goes to the all-against-it list instead.
constexpr std::int64_t kMaxStripsPerCollider = 8;
// Keeps strip numbers small when a few colliders lie very far apart.
constexpr float kMaxStripCount = 1 << 20;

}  // namespace

void TriggerWorld::test(std::size_t a, std::size_t b) {
    // Lower id first whichever pass paired them: the narrow phase's sums need not be symmetric.
    if (b < a) std::swap(a, b);
    if (!canMeet(hot_[a], hot_[b]) || !overlaps(colliders_[a].worldShape, colliders_[b].worldShape)) return;
    found_.push_back({colliders_[a].id, colliders_[b].id, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
}

void TriggerWorld::findContacts() {
    found_.clear();
    candidates_ = 0;
    if (!changedListValid_) {
        changedList_.clear();
        for (std::uint32_t i = 0; i < hot_.size(); ++i)
            if (hot_[i].changed) changedList_.push_back(i);
        changedListValid_ = true;
    }
    std::size_t changed = 0;
    for (std::uint32_t i : changedList_) changed += hot_[i].enabled ? 1 : 0;
    changed_ = changed;
    if (changed <= fewChangedLimit(enabledCount_))
        findChangedContacts();
    else
        findAllContacts();
    for (std::uint32_t i : changedList_) hot_[i].changed = false;
    changedList_.clear();
    std::sort(found_.begin(), found_.end());
}

void TriggerWorld::findChangedContacts() {
    // Pairs of unchanged colliders stand as the last step found them.
    const bool placed = contactsLayout_ == layout_;
    for (const Pair& p : contacts_) {
        const std::size_t a = placed ? p.loAt : indexOf(p.lo);
        const std::size_t b = placed ? p.hiAt : indexOf(p.hi);
        if (a == kNone || b == kNone) continue;
        if (hot_[a].enabled && hot_[b].enabled && !hot_[a].changed && !hot_[b].changed)
            found_.push_back({p.lo, p.hi, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
    }
    if (changed_ == 0) return;

    if (!membersValid_) layOutMembers();

    // Each changed collider against the enabled ones it may meet; a pair of two changed ones from the
    // lower. Most comparisons end at the first axis.
    for (const std::uint32_t i : changedList_) {
        const Hot& a = hot_[i];
        if (!a.enabled) continue;
        for (const FilterClass& f : classes_) {
            if ((a.layer & f.mask) == 0 || (f.layer & a.mask) == 0) continue;
            candidates_ += f.end - f.begin;
            for (std::uint32_t k = f.begin; k < f.end; ++k) {
                const std::size_t j = members_[k].index;
                if (!a.bounds.overlaps(members_[k].bounds) || j == i || (hot_[j].changed && j < i)) continue;
                test(i, j);
            }
        }
    }
}

// The enabled colliders side by side, by filter (few differ: plain ones and triggers), so each changed
// one is compared only with those its filter lets it meet.
void TriggerWorld::layOutMembers() {
    classes_.clear();
    bool oneClass = false;
    for (const Hot& h : hot_) {
        if (!h.enabled) continue;
        auto same = [&h](const FilterClass& f) { return f.layer == h.layer && f.mask == h.mask; };
        auto it = std::find_if(classes_.begin(), classes_.end(), same);
        if (it == classes_.end()) {
            if (classes_.size() == kMaxFilterClasses) {
                oneClass = true;
                break;
            }
            classes_.push_back({h.layer, h.mask, 0, 0});
            it = classes_.end() - 1;
        }
        ++it->end;  // a count until the ranges are laid out below
    }
    if (oneClass) {
        // Too many kinds to sort by: one list, every pair checked by the narrow phase's filter.
        classes_.assign(1, {~0u, ~0u, 0, 0});
        for (const Hot& h : hot_) classes_[0].end += h.enabled ? 1 : 0;
    }
    std::uint32_t at = 0;
    for (FilterClass& f : classes_) {
        f.begin = at;
        at += f.end;
        f.end = f.begin;
    }
    members_.resize(at);
    for (std::uint32_t i = 0; i < hot_.size(); ++i) {
        Hot& h = hot_[i];
        if (!h.enabled) continue;
        FilterClass* f = &classes_[0];
        if (!oneClass)
            while (f->layer != h.layer || f->mask != h.mask) ++f;
        h.slot = f->end++;
        members_[h.slot] = {h.bounds, i};
    }
    membersValid_ = true;
}

void TriggerWorld::findAllContacts() {
    sweep_.clear();
    active_.clear();
    boxes_.clear();
    wide_.clear();
    extents_.clear();

    // The bounds of the enabled colliders side by side: the passes below read nothing else.
    for (std::uint32_t i = 0; i < hot_.size(); ++i)
        if (hot_[i].enabled) {
            active_.push_back(i);
            boxes_.push_back(hot_[i].bounds);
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
            test(active_[si.index], active_[sweep_[j].index]);
        }
    }

    // Wide colliders against everything (each wide pair once, from its lower index).
    for (std::uint32_t w : wide_) {
        const Aabb& a = hot_[w].bounds;
        for (std::uint32_t i : active_) {
            if (i == w || (i < w && std::binary_search(wide_.begin(), wide_.end(), i))) continue;
            ++candidates_;
            if (a.overlaps(hot_[i].bounds)) test(w, i);
        }
    }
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

void TriggerWorld::notify(TriggerPhase phase, const Pair& p, bool placed, bool loHears, bool hiHears) {
    auto userOf = [this, placed](ColliderId id, std::uint32_t at) -> void* {
        if (placed) return colliders_[at].desc.user;
        if (const Collider* c = find(id)) return c->desc.user;
        const Departed* d = findDeparted(id);
        return d ? d->user : nullptr;
    };
    void* loUser = userOf(p.lo, p.loAt);
    void* hiUser = userOf(p.hi, p.hiAt);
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

    // The pairs found stand where this step found them; the last step's, while nothing came or went.
    const bool lastPlaced = contactsLayout_ == layout_;
    auto hears = [this, lastPlaced](ColliderId id, std::uint32_t at) {
        if (lastPlaced) return colliders_[at].desc.enabled;
        const Collider* c = find(id);
        return c != nullptr && c->desc.enabled;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            const Pair& p = contacts_[i];
            notify(TriggerPhase::Exit, p, lastPlaced, hears(p.lo, p.loAt), hears(p.hi, p.hiAt));
            ++i;
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            notify(TriggerPhase::Enter, found_[j], true, true, true);
            ++j;
        } else {
            notify(TriggerPhase::Stay, found_[j], true, true, true);
            ++i;
            ++j;
        }
    }
    contacts_.swap(found_);
    contactsLayout_ = layout_;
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
