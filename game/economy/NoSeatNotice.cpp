/*
 * Counts customers who leave the queue and shows the count on a plate until kShowSeconds pass
 * without another; a left_ of 0 means no notice is up.
 */
#include "game/economy/NoSeatNotice.h"

#include "engine/core/Time.h"
#include "game/restaurant/Customer.h"

void NoSeatNotice::onEnable() {
    Customer::QueueLeaveEvent.add(
        [this](Customer&) {
            ++left_;
            // Each departure restarts the time: with departures at 0 and 3 seconds the plate stays
            // until about second 7.
            shownFor_ = 0;
            if (engine::Text* t = NoticeText.get()) t->setText(Line(left_));
            if (engine::SceneObject* p = Plate.get()) p->setActive(true);
        },
        this);
}

void NoSeatNotice::onDisable() {
    Customer::QueueLeaveEvent.removeOwner(this);
    left_ = 0;
    if (engine::SceneObject* p = Plate.get()) p->setActive(false);
}

std::string NoSeatNotice::Line(int left) {
    return (left <= 1 ? std::string("A customer left") : std::to_string(left) + " customers left") + ": no free table";
}

void NoSeatNotice::update() {
    if (left_ == 0) return;
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ < kShowSeconds) return;
    left_ = 0;
    if (engine::SceneObject* p = Plate.get()) p->setActive(false);
}
