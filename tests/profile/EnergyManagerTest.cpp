// Energy with a clock the tests move by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "profile/EnergyManager.h"
#include "support/TestEngine.h"

namespace rv {
namespace {

using platform::Log;

// Time stands still until a test changes now, so elapsed seconds are exact and do not depend on
// how long a frame takes.
struct FakeClock : IClock {
    int64_t now = 1'700'000'000;
    int64_t UnixSeconds() const override { return now; }
};

class EnergyTest : public test::EngineTest {
protected:
    EnergyManager& AddManager(const std::string& objectName = "Energy") {
        auto& manager = S().CreateObject(objectName).AddComponent<EnergyManager>();
        // The clock is replaced before any frame runs, so regeneration is never worked out from
        // real time.
        manager.SetClock(clock);
        return manager;
    }
    // Writes the two saved values directly, going round the manager's own clamping, so that tests
    // can also present values it would not store itself.
    void Store(int energy, const std::string& stamp) {
        E().Prefs().SetInt("PlayerEnergyValue", energy);
        E().Prefs().SetString("PlayerEnergyTimeUpdate", stamp);
        E().Prefs().Flush();
    }
    // A negative secondsAgo gives a stamp in the future.
    void StoreAgo(int energy, int64_t secondsAgo) { Store(energy, std::to_string(clock->now - secondsAgo)); }
    std::string Stamp() { return E().Prefs().GetString("PlayerEnergyTimeUpdate"); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

// With nothing stored, both values read as zero. The first frame then sees a stamp of 0, and so
// many minutes since then that the energy fills up to 50.
TEST_F(EnergyTest, FirstStartFillsToTheMaximum) {
    EnergyManager& manager = AddManager();
    EXPECT_EQ(manager.PlayerEnergy().energy, 0);
    EXPECT_EQ(manager.PlayerEnergy().TimeUpdate, 0);
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 50);
    EXPECT_EQ(manager.PlayerEnergy().TimeUpdate, clock->now);
    EXPECT_TRUE(Log::Instance().Contains("SetPlayerEnergy: "));
}

// One unit comes per 60 s: 150 s give 2 units and the other 30 s are lost. The stamp is renewed
// once a whole minute has passed, even at full energy (50 after 61 s), but not after 59 s or with
// a stamp in the future.
TEST_F(EnergyTest, RegeneratesWholeMinutesAndDropsTheRest) {
    struct Case {
        int energy;
        int64_t secondsAgo;
        int expected;
        bool restamped;
    };
    const Case cases[] = {
        {10, 59, 10, false}, {10, 60, 11, true},    {10, 150, 12, true}, {48, 600, 50, true},
        {50, 61, 50, true},  {10, -600, 10, false}, {0, 3599, 50, true},
    };
    EnergyManager& manager = AddManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " energy, " + std::to_string(c.secondsAgo) + " s ago");
        // The same manager serves all cases, so it has to take the stored values anew on each
        // frame instead of relying on a copy.
        StoreAgo(c.energy, c.secondsAgo);
        const std::string before = Stamp();
        Frames(1);
        EXPECT_EQ(manager.PlayerEnergy().energy, c.expected);
        EXPECT_EQ(Stamp(), c.restamped ? std::to_string(clock->now) : before);
    }

    // 150 s gave 2 units and a new stamp: the next unit comes a full minute later.
    StoreAgo(10, 150);
    Frames(1);
    // Had the spare 30 s been kept, another unit would have come within these 59 s.
    clock->now += 59;
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 12);
    clock->now += 1;
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 13);
}

TEST_F(EnergyTest, ClampsOnReadAndOnWrite) {
    EnergyManager& manager = AddManager();
    const std::pair<int, int> reads[] = {{80, 50}, {-5, 0}, {50, 50}, {0, 0}, {17, 17}};
    for (const auto& [stored, read] : reads) {
        // No frame runs before the read, so the clamping seen here is done by PlayerEnergy itself
        // and not by regeneration.
        StoreAgo(stored, 0);
        EXPECT_EQ(manager.PlayerEnergy().energy, read) << stored;
    }
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int as a
    // literal.
    const std::pair<int, int> writes[] = {{80, 50}, {-5, 0}, {2147483647, 50}, {-2147483647 - 1, 0}, {2, 2}};
    for (const auto& [requested, stored] : writes) {
        manager.SetPlayerEnergy(requested);
        EXPECT_EQ(E().Prefs().GetInt("PlayerEnergyValue"), stored) << requested;
        EXPECT_EQ(Stamp(), std::to_string(clock->now));
    }
    // The log holds the requested 80, not the 50 that was stored.
    EXPECT_TRUE(Log::Instance().Contains("SetPlayerEnergy: 80"));
}

// The whole text must be a number that fits in 64 bits. Trailing letters, a leading space, a
// fraction or too many digits give 0, while a minus sign is accepted.
TEST_F(EnergyTest, StampsThatDoNotParseReadAsZero) {
    EnergyManager& manager = AddManager();
    const std::pair<const char*, int64_t> cases[] = {
        {"abc", 0},
        {"", 0},
        {"12x", 0},
        {" 12", 0},
        {"99999999999999999999", 0},
        {"1.5", 0},
        {"-60", -60},
        {"1700000000", 1700000000},
        {"9223372036854775807", 9223372036854775807},
    };
    for (const auto& [text, value] : cases) {
        Store(10, text);
        EXPECT_EQ(manager.PlayerEnergy().TimeUpdate, value) << text;
    }
    // A stamp read as 0 counts as very long ago, so damaged text leads to full energy, not to
    // energy that stops growing.
    Store(10, "abc");
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 50);
}

// The distance between the smallest and the largest int64_t does not fit in an int64_t, so a plain
// subtraction would overflow in both directions. The logged amount shows that the units to restore
// stop at the largest int.
TEST_F(EnergyTest, ExtremeStampsSaturateInsteadOfOverflowing) {
    EnergyManager& manager = AddManager();
    // Far in the past (and the clock far ahead): fills up without overflow.
    Store(3, "-9223372036854775808");
    clock->now = 9223372036854775807;
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 50);
    EXPECT_TRUE(Log::Instance().Contains("energyToRestore: 2147483647"));
    // Far in the future, as with a clock set back: nothing regenerates.
    Store(3, "9223372036854775807");
    // Now the clock is at the lowest value and the stamp at the highest, so the elapsed time is
    // negative and the 3 units stay as they are.
    clock->now = -9223372036854775807 - 1;
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 3);
}

// A spend starts a new minute: nothing comes after 59 s, and one unit comes at 60 s.
TEST_F(EnergyTest, SpendingStampsTheTime) {
    EnergyManager& manager = AddManager();
    StoreAgo(12, 0);
    manager.SetPlayerEnergy(manager.PlayerEnergy().energy - 10);
    EXPECT_EQ(manager.PlayerEnergy().energy, 2);
    clock->now += 59;
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 2);
    clock->now += 1;
    Frames(1);
    EXPECT_EQ(manager.PlayerEnergy().energy, 3);
}

// Otherwise killing the game right after a spend would give the energy back.
TEST_F(EnergyTest, SpentEnergyIsInTheFileAtOnce) {
    EnergyManager& manager = AddManager();
    StoreAgo(12, 30);
    manager.SetPlayerEnergy(2);
    // A second store on the same file sees only what has been written out, not what the engine's
    // store still holds in memory.
    platform::PreferencesStore other(E().Prefs().File());
    EXPECT_EQ(other.GetInt("PlayerEnergyValue"), 2);
    EXPECT_EQ(other.GetString("PlayerEnergyTimeUpdate"), std::to_string(clock->now));
}

TEST_F(EnergyTest, OneManagerLivesAcrossScenesAndLaterOnesDestroyThemselves) {
    EXPECT_EQ(EnergyManager::Instance(), nullptr);
    EnergyManager& first = AddManager("First");
    EXPECT_EQ(EnergyManager::Instance(), &first);
    // One whole minute is due, so the first manager's frame gives 11 and logs exactly one restore.
    StoreAgo(10, 60);

    // A later scene brings its own manager, on a clock far ahead: were it to run, the stamp
    // would show it.
    auto late = std::make_shared<FakeClock>();
    late->now = clock->now + 100000;
    // The lambda refers to late by reference, so the scene has to be loaded while this test is
    // still running.
    E().RegisterScene("Next", [&](platform::Scene& scene) {
        auto& second = scene.CreateObject("Second").AddComponent<EnergyManager>();
        // The second manager is already disabled when AddComponent returns, before any frame could
        // let it update.
        EXPECT_FALSE(second.Enabled());
        second.SetClock(late);
    });
    E().LoadScene("Next");
    Frames(1);
    EXPECT_EQ(EnergyManager::Instance(), &first);
    EXPECT_EQ(E().FindObjectsOfType<EnergyManager>(true).size(), 1u);
    EXPECT_EQ(S().Find("Second"), nullptr);
    EXPECT_EQ(first.PlayerEnergy().energy, 11);
    EXPECT_EQ(Stamp(), std::to_string(clock->now));
    // A second entry would mean that both managers had run.
    EXPECT_EQ(Log::Instance().Count("energyToRestore: "), 1u);

    // Once the owner is destroyed and a frame has passed, Instance returns null again and does not
    // point at a dead object.
    E().Destroy(first.Owner());
    Frames(1);
    EXPECT_EQ(EnergyManager::Instance(), nullptr);
}

}  // namespace
}  // namespace rv
