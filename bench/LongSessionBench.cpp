// A long session of the fully expanded restaurant under full load, the scripted owner playing: the
// frame's speed after 10 game minutes, after 1 and after 8 game hours, measured side by side in one run,
// the resident memory after 1 and after 8 game hours, and the number of live scene objects on the way.
//
// The game opens a late-game save: every stove, table and waiter, chefs of every level, and thirty chefs
// bought, so customers come as fast as the line takes them from the first minute on (the spawn interval
// shrinks with each chef bought and is at its floor from 30). A fresh --full-record game only gets there
// after about half an hour of the owner buying chefs, and its 10-minute figure would time a lighter room
// than the later ones. The fresh expanded restaurant is timed beside it, 10 minutes in.
//
// Side by side: each point is a game of its own in a process of its own, played there (in parallel) up
// to its game time. Then the processes take turns, one timed stretch of play each, round after round, so
// whatever else the machine is doing slows all points alike; each point's figure is its fastest stretch
// (a stretch on a shared machine can only come out slower than the game is, never faster). Stretches are
// timed in CPU time of the playing thread, with the wall-clock figure beside it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchRestaurant.h"
#include "content/restaurant/FreshRecord.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Customer.h"
#include "ResidentMemory.h"

namespace long_session {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerGameSecond = 60;
constexpr double kWindowSeconds = 60;  // game seconds per timed stretch
constexpr int kRounds = 12;            // stretches per point, in turns with the other points
constexpr double kHour = 3600;
// Chefs bought from which customers come as fast as the line takes them.
constexpr int kChefsBoughtAtFullLoad = 30;

double clockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// What a point's process reports once it has played up to its game time (plain data: it goes through a
// pipe).
struct Reached {
    bool opened = false;      // the save was opened as asked
    double objects = 0;       // live scene objects now
    double mostObjects = 0;   // most at once on the way (sampled every game second)
    double customers = 0;     // customers in the room now
    double objectsAt1h = 0;   // the same after 1 game hour, for points beyond it
    double residentAt1h = 0;  // MiB
    double residentNow = 0;
    double served = 0;
};
struct Stretch {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

struct Session {
    std::unique_ptr<engine::World> world;
    double played = 0;  // game seconds since play started
    std::size_t mostObjects = 0;

    void playUntil(double gameSeconds) {
        while (played < gameSeconds) {
            world->step(kFrame);
            played += kFrame;
            if (world->time().frameCount % kFramesPerGameSecond == 0)
                mostObjects = std::max(mostObjects, world->liveObjectCount());
        }
    }
    double customers() const { return static_cast<double>(world->activeCount<Customer>()); }
};

Session openLateGame(const std::string& folder) {
    Session s;
    s.world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, folder));
    std::shared_ptr<GameData> lateGame = content::FreshRecord::Make();
    content::FreshRecord::Expand(*lateGame);
    lateGame->currChefAmount = kChefsBoughtAtFullLoad;
    bench::StartPlayingRestaurant(*s.world, false, lateGame.get());
    return s;
}

Session openFreshExpanded(const std::string& folder) {
    Session s;
    s.world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, folder));
    bench::StartPlayingRestaurant(*s.world, true);
    return s;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One point of the session: a process that plays its game up to `gameSeconds`, reports, then plays one
// timed stretch each time it is asked.
class Point {
public:
    Point(double gameSeconds, bool freshExpanded, const std::string& folder) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            play(gameSeconds, freshExpanded, folder, toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fromChild[0];
    }
    ~Point() {
        if (pid_ <= 0) return;
        const char quit = 'q';
        writeAll(toChild_, &quit, 1);
        ::close(toChild_);
        ::close(fromChild_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Point(const Point&) = delete;
    Point& operator=(const Point&) = delete;

    bool started() const { return pid_ > 0; }
    bool waitReached(Reached& out) { return readAll(fromChild_, &out, sizeof out); }
    bool stretch(Stretch& out) {
        const char go = 's';
        return writeAll(toChild_, &go, 1) && readAll(fromChild_, &out, sizeof out);
    }

private:
    [[noreturn]] static void play(double gameSeconds, bool freshExpanded, const std::string& folder, int in,
                                  int out) {
        Session s = freshExpanded ? openFreshExpanded(folder) : openLateGame(folder);
        Reached r;
        const GameData* record = GlobalVariables::GameData.get();
        r.opened = record && record->currResTables == 11 &&
                   (freshExpanded || record->currChefAmount >= kChefsBoughtAtFullLoad);
        if (gameSeconds > kHour) {
            s.playUntil(kHour);
            r.objectsAt1h = static_cast<double>(s.world->liveObjectCount());
            r.residentAt1h = ResidentMemoryMiB();
        }
        s.playUntil(gameSeconds);
        r.objects = static_cast<double>(s.world->liveObjectCount());
        r.mostObjects = static_cast<double>(s.mostObjects);
        r.customers = s.customers();
        r.residentNow = ResidentMemoryMiB();
        r.served = static_cast<double>(s.world->stats().get("customersServed"));
        writeAll(out, &r, sizeof r);
        char command = 0;
        while (readAll(in, &command, 1) && command == 's') {
            Stretch t;
            const double cpu = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double wall = clockSeconds(CLOCK_MONOTONIC);
            s.playUntil(s.played + kWindowSeconds);
            t.cpuSeconds = clockSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
            t.wallSeconds = clockSeconds(CLOCK_MONOTONIC) - wall;
            writeAll(out, &t, sizeof t);
        }
        // No destructors, no atexit handlers: the benchmark's own process reports.
        ::_exit(0);
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

struct Figure {
    double bestCpu = 0;   // game seconds per CPU second, fastest stretch
    double bestWall = 0;  // game seconds per wall second, fastest stretch
    void add(const Stretch& t) {
        if (t.cpuSeconds > 0) bestCpu = std::max(bestCpu, kWindowSeconds / t.cpuSeconds);
        if (t.wallSeconds > 0) bestWall = std::max(bestWall, kWindowSeconds / t.wallSeconds);
    }
};

void BM_LongSessionFullRestaurant(benchmark::State& state) {
    for (auto _ : state) {
        struct Plan {
            const char* name;
            double gameSeconds;
            bool freshExpanded;
        };
        const std::array<Plan, 4> plans{{{"At10Min", 10 * 60, false},
                                         {"At1h", kHour, false},
                                         {"At8h", 8 * kHour, false},
                                         {"FreshExpandedAt10Min", 10 * 60, true}}};
        std::vector<std::unique_ptr<Point>> points;
        for (const Plan& p : plans)
            points.push_back(std::make_unique<Point>(p.gameSeconds, p.freshExpanded,
                                                     std::string("game-bench-long-") + p.name));
        std::array<Reached, 4> reached{};
        for (std::size_t i = 0; i < points.size(); ++i)
            if (!points[i]->started() || !points[i]->waitReached(reached[i]) || !reached[i].opened) {
                state.SkipWithError((std::string("the game of point ") + plans[i].name + " did not open").c_str());
                return;
            }
        std::array<Figure, 4> figures{};
        for (int round = 0; round < kRounds; ++round)
            for (std::size_t i = 0; i < points.size(); ++i) {
                Stretch t;
                if (!points[i]->stretch(t)) {
                    state.SkipWithError((std::string("point ") + plans[i].name + " stopped").c_str());
                    return;
                }
                figures[i].add(t);
            }

        for (std::size_t i = 0; i < plans.size(); ++i) {
            const std::string name = plans[i].name;
            state.counters["gameSecondsPerSecond" + name] = figures[i].bestCpu;
            state.counters["gameSecondsPerWallSecond" + name] = figures[i].bestWall;
            state.counters["customers" + name] = reached[i].customers;
        }
        const Figure& early = figures[0];
        const Figure& hour = figures[1];
        const Figure& late = figures[2];
        const Reached& longest = reached[2];
        state.counters["speed8hOver10Min"] = late.bestCpu / early.bestCpu;
        state.counters["speed8hOver1h"] = late.bestCpu / hour.bestCpu;
        state.counters["residentMiBAt1h"] = longest.residentAt1h;
        state.counters["residentMiBAt8h"] = longest.residentNow;
        state.counters["memory8hOver1h"] = longest.residentAt1h > 0 ? longest.residentNow / longest.residentAt1h : 0;
        state.counters["liveObjectsAt10Min"] = reached[0].objects;
        state.counters["liveObjectsAt1h"] = longest.objectsAt1h;
        state.counters["liveObjectsAt8h"] = longest.objects;
        state.counters["liveObjectsMost"] = longest.mostObjects;
        state.counters["customersServed"] = longest.served;
    }
}

}  // namespace long_session

BENCHMARK(long_session::BM_LongSessionFullRestaurant)->Iterations(1)->Unit(benchmark::kSecond);
