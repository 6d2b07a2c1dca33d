// The game state's own arithmetic: the upgrade prices on offer (a shown button's offer keeps the grown
// price's fraction, the record its whole part, and each showing starts again from the record) and the
// balance (exact comparisons, saturation at the ends of its range).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "game/data/GameState.h"

namespace {

struct Fixture {
    Fixture() {
        state.Record = std::make_shared<GameData>();
        state.Record->Settings.cEcoAdjust = 0.12f;
    }
    // A chef bought at the offer, as the upgrade action does.
    void BuyChef() {
        const GameState::Offer offer = state.OfferOf(UpgradeTrack::Chef());
        ASSERT_TRUE(state.SubMoney(offer.cost));
        state.Bought(UpgradeTrack::Chef(), offer.level + 1, offer.cost + offer.cost * 0.12f);
    }
    GameState state;
    const int button = 0;       // stands for the add-chef button
    const int otherButton = 0;  // another button of the same kind
};

TEST(GameStateOffers, AShownOfferKeepsTheFractionAndEachShowingStartsFromTheRecord) {
    Fixture f;
    f.state.Record->Player.Money = 1000;
    const UpgradeTrack& chef = UpgradeTrack::Chef();
    f.state.ShowOffer(chef, &f.button);
    f.BuyChef();
    EXPECT_FLOAT_EQ(f.state.OfferOf(chef).cost, 44.8f);
    EXPECT_EQ(f.state.OfferOf(chef).level, 1);
    EXPECT_FLOAT_EQ(f.state.Record->chefCost, 44);
    f.BuyChef();  // pays 44 (44.8 with the fraction dropped)
    EXPECT_EQ(f.state.Money(), 1000 - 40 - 44);
    EXPECT_FLOAT_EQ(f.state.OfferOf(chef).cost, 44.8f * 1.12f);
    EXPECT_FLOAT_EQ(f.state.Record->chefCost, 50);

    // Hidden, the offer is the record's; shown again, it starts from there.
    f.state.HideOffer(chef, &f.button);
    EXPECT_FLOAT_EQ(f.state.OfferOf(chef).cost, 50);
    f.state.ShowOffer(chef, &f.button);
    EXPECT_FLOAT_EQ(f.state.OfferOf(chef).cost, 50);
    EXPECT_EQ(f.state.OfferOf(chef).level, 2);
}

TEST(GameStateOffers, WithNoButtonShownEveryPurchaseStartsFromTheWholePrice) {
    Fixture f;
    f.state.Record->Player.Money = 1000;
    f.BuyChef();
    f.BuyChef();
    EXPECT_EQ(f.state.Money(), 1000 - 40 - 44);
    EXPECT_FLOAT_EQ(f.state.OfferOf(UpgradeTrack::Chef()).cost, std::trunc(44 * 1.12f));
}

// A button of the same kind that hides (an old scene's, going away after the new one was shown) does not
// end the offer another one shows.
TEST(GameStateOffers, OnlyTheButtonThatShowedAnOfferEndsIt) {
    Fixture f;
    f.state.Record->Player.Money = 1000;
    const UpgradeTrack& chef = UpgradeTrack::Chef();
    f.state.ShowOffer(chef, &f.button);
    f.BuyChef();
    f.state.HideOffer(chef, &f.otherButton);
    EXPECT_FLOAT_EQ(f.state.OfferOf(chef).cost, 44.8f);
    // And each kind has its own.
    EXPECT_FLOAT_EQ(f.state.OfferOf(UpgradeTrack::Kitchen()).cost, 150);
}

// Shown before there is a record (a first scene's buttons are enabled before the save controller's first
// frame), the offer is the record's once there is one.
TEST(GameStateOffers, AnOfferShownBeforeTheRecordIsTheRecords) {
    GameState state;
    state.ShowOffer(UpgradeTrack::Kitchen(), &state);
    EXPECT_EQ(state.OfferOf(UpgradeTrack::Kitchen()).cost, 0);
    state.Record = std::make_shared<GameData>();
    state.Record->kitchenUpCost = 160;
    EXPECT_EQ(state.OfferOf(UpgradeTrack::Kitchen()).cost, 160);
}

TEST(GameStateBalance, PricesAreComparedExactlyAndSumsSaturate) {
    GameState state;
    EXPECT_FALSE(state.HasMoney(0)) << "no record, no balance";
    EXPECT_FALSE(state.SubMoney(0));
    state.Record = std::make_shared<GameData>();
    struct Case {
        int32_t balance;
        float price;
        bool covered;
        int32_t after;
    };
    const Case cases[] = {
        {50, 44.8f, true, 6},  {50, 50.5f, false, 50}, {50, 50, true, 0},
        {16777219, 16777220.0f, false, 16777219},
        {0, std::numeric_limits<float>::quiet_NaN(), false, 0},
        {0, std::numeric_limits<float>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        state.Record->Player.Money = c.balance;
        EXPECT_EQ(state.HasMoney(c.price), c.covered);
        EXPECT_EQ(state.SubMoney(c.price), c.covered);
        EXPECT_EQ(state.Money(), c.after);
    }
    state.Record->Player.Money = std::numeric_limits<int32_t>::max() - 5;
    state.AddMoney(100);
    EXPECT_EQ(state.Money(), std::numeric_limits<int32_t>::max());
    state.Record->Player.Money = std::numeric_limits<int32_t>::min() + 5;
    state.AddMoney(-100);
    EXPECT_EQ(state.Money(), std::numeric_limits<int32_t>::min());
}

}  // namespace
