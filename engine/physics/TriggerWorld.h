#pragma once
// A set of trigger colliders that finds which of them overlap, once per fixed step, and reports how each
// contact changed since the previous step as enter / stay / exit events.
//
// Rules of delivery:
// - step() returns every event of that step, ordered by the pair's ids (lower id first, then higher),
//   then by receiver (lower id first). The order depends only on ids and geometry, never on the order of
//   calls made between steps, so equal inputs always give equal output.
// - Touching counts as contact (see kContactSlop).
// - Broad phase: colliders that did not change since the previous step (same volume, filter and group,
//   enabled in both) keep what they found with each other, so a step does work only for what changed.
//   While few changed (at most fewChangedLimit(n) of the n enabled), each changed one is compared with every
//   enabled collider: at most O(n log n) comparisons. Otherwise the colliders are cut into strips along
//   the axis where they spread second most, and each strip is sorted and swept along the axis where they
//   spread most. With strips a few colliders wide the work per collider stays flat as a floor fills up:
//   O(n log n + k) per step, k being the pairs near each other. A collider spanning many strips (a
//   room-sized trigger) is checked against all others instead. Either way the narrow phase meets a pair
//   with its lower id first, so the result depends only on ids and geometry.
// - Two colliders sharing a non-zero `group` never meet (parts of one object). Otherwise a pair meets
//   when each one's `layer` bits intersect the other's `mask`.
// - Removing or disabling a collider ends its contacts at the next step(): the other side then gets an
//   exit with otherLeft set. The removed or disabled collider itself gets nothing more (no exit either).
//   Disabling and enabling again between two steps changes nothing.
// - A collider removed since the previous step keeps its tag and user readable through tag() and
//   user() until the step after the one that reported its exits, so receivers can tell who left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/ColliderId.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/TriggerEvent.h"

namespace engine {

struct ColliderDesc {
    ColliderShape shape = SphereShape{};
    Pose pose{};
    std::string tag;
    void* user = nullptr;
    std::uint64_t group = 0;
    std::uint32_t layer = 1;
    std::uint32_t mask = 0xFFFFFFFFu;
    bool enabled = true;
};

class TriggerWorld {
public:
    struct Collider {
        ColliderId id;
        ColliderDesc desc;
        WorldShape worldShape;
        Aabb bounds;
    };

    TriggerWorld() = default;
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    // Throws std::invalid_argument for a bad shape or pose.
    ColliderId add(const ColliderDesc& desc);
    // False if the id is not (or no longer) in the world.
    bool remove(ColliderId id);
    bool contains(ColliderId id) const { return find(id) != nullptr; }
    std::size_t size() const { return colliders_.size(); }
    // Live collider, or nullptr. The pointer is valid until the next add or remove.
    const Collider* find(ColliderId id) const;

    // These throw std::out_of_range for an unknown id and std::invalid_argument for bad values.
    void setPose(ColliderId id, const Pose& pose);
    void setShape(ColliderId id, const ColliderShape& shape);
    // Both at once (one refresh); on a bad value neither changes.
    void setShapeAndPose(ColliderId id, const ColliderShape& shape, const Pose& pose);
    // Shape, pose, filter and group at once, and enabled: what a physics step sets on every collider it
    // syncs, for one look-up instead of four.
    void place(ColliderId id, const ColliderShape& shape, const Pose& pose, std::uint32_t layer, std::uint32_t mask,
               std::uint64_t group);
    void setEnabled(ColliderId id, bool enabled);
    void setTag(ColliderId id, std::string tag);
    void setUser(ColliderId id, void* user);
    void setGroup(ColliderId id, std::uint64_t group);
    void setFilter(ColliderId id, std::uint32_t layer, std::uint32_t mask);

    // Live or recently removed (see above); throws std::out_of_range otherwise.
    const std::string& tag(ColliderId id) const;
    void* user(ColliderId id) const;

    // Runs one fixed step. The returned list stays valid, and unchanged, until the next step().
    const std::vector<TriggerEvent>& step();
    const std::vector<TriggerEvent>& events() const { return events_; }

    // Contacts as found by the last step.
    bool touching(ColliderId a, ColliderId b) const;
    std::vector<ColliderId> contactsOf(ColliderId id) const;
    std::size_t contactCount() const { return contacts_.size(); }
    std::uint64_t stepCount() const { return steps_; }
    // Pairs the broad phase compared in the last step (its work beyond sorting).
    std::size_t candidateCount() const { return candidates_; }
    // Colliders whose volume, filter, group or being enabled changed before the last step, among those
    // enabled in it: the ones it had to look at again.
    std::size_t changedCount() const { return changed_; }
    // Most changed colliders, of n enabled, for which a step compares just those with all others.
    static std::size_t fewChangedLimit(std::size_t n);

private:
    struct Pair {
        ColliderId lo;
        ColliderId hi;
        // Where lo and hi stood in colliders_ when the pair was found: still there while no collider has
        // been added or removed since (layout_), which spares a search for each in every step.
        std::uint32_t loAt = 0;
        std::uint32_t hiAt = 0;
        friend bool operator==(const Pair& a, const Pair& b) { return a.lo == b.lo && a.hi == b.hi; }
        friend auto operator<=>(const Pair& a, const Pair& b) { return a.lo != b.lo ? a.lo <=> b.lo : a.hi <=> b.hi; }
    };
    struct Departed {
        ColliderId id;
        std::string tag;
        void* user;
    };
    // What the broad phase reads of a collider, side by side in the order of colliders_.
    struct Hot {
        Aabb bounds;
        std::uint64_t group;
        std::uint32_t layer;
        std::uint32_t mask;
        std::uint32_t slot;  // in members_, while enabled and the members are valid
        bool enabled;
        bool changed;  // since the last step: volume, filter, group or enabled
    };
    // Enabled colliders that share a layer and mask: members_[begin, end).
    struct FilterClass {
        std::uint32_t layer;
        std::uint32_t mask;
        std::uint32_t begin;
        std::uint32_t end;
    };
    struct Member {
        Aabb bounds;
        std::uint32_t index;  // in colliders_ and hot_
    };
    static constexpr std::size_t kMaxFilterClasses = 8;
    struct SweepItem {
        std::int64_t strip;
        float min;
        float max;
        std::uint32_t index;
    };

    // Position in colliders_ and hot_; npos for an unknown id.
    std::size_t indexOf(ColliderId id) const;
    std::size_t get(ColliderId id) const;  // throws std::out_of_range for an unknown id
    const Departed* findDeparted(ColliderId id) const;
    static bool canMeet(const Hot& a, const Hot& b);
    // Computes the world volume and bounds again; false if the volume came out as it was.
    static bool refresh(Collider& c);
    static void placeBounds(Collider& c);  // from the world volume
    // Copies what the broad phase reads of colliders_[i] into hot_[i] and notes that it changed.
    void touch(std::size_t i);
    void findContacts();
    void findChangedContacts();
    void layOutMembers();
    void findAllContacts();
    void sortSweep(std::int64_t lastStrip);
    // Narrow phase of two colliders the broad phase paired, by index.
    void test(std::size_t a, std::size_t b);
    // `placed`: the pair's positions are current.
    void notify(TriggerPhase phase, const Pair& p, bool placed, bool loHears, bool hiHears);

    std::vector<Collider> colliders_;  // sorted by id
    std::vector<Hot> hot_;             // one per collider, in the same order
    std::vector<ColliderId> ids_;      // the same order, side by side for look-ups
    // Positions whose `changed` is set, each once; gathered again after a remove moved positions.
    std::vector<std::uint32_t> changedList_;
    bool changedListValid_ = true;
    std::size_t enabledCount_ = 0;
    std::vector<Departed> departing_;  // removed since the last step
    std::vector<Departed> departed_;   // removed before the last step, exits reported by it
    std::vector<Pair> contacts_;       // sorted
    // Counts adds and removes, each of which moves positions in colliders_; and its count when contacts_
    // were found.
    std::uint64_t layout_ = 0;
    std::uint64_t contactsLayout_ = 0;
    std::vector<Pair> found_;
    std::vector<SweepItem> sweep_;       // SweepItem::index: a position in active_ and boxes_
    std::vector<SweepItem> sorted_;
    std::vector<std::uint32_t> stripStarts_;
    // The enabled colliders by filter, for findChangedContacts; laid out again after an add, a remove, or
    // a change of filter or of being enabled, and kept up to date with every other change of bounds.
    std::vector<FilterClass> classes_;
    std::vector<Member> members_;
    bool membersValid_ = false;
    std::vector<std::uint32_t> active_;  // enabled colliders, scratch of findContacts
    std::vector<Aabb> boxes_;            // their bounds
    std::vector<std::uint32_t> wide_;    // of those, the ones spanning too many strips
    std::vector<float> extents_;
    std::vector<TriggerEvent> events_;
    std::uint64_t nextId_ = 1;
    std::uint64_t steps_ = 0;
    std::size_t candidates_ = 0;
    std::size_t changed_ = 0;
};

}  // namespace engine
