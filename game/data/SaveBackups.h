#pragma once
// Three older copies of the save file beside it, spaced in time so that one bad but loadable record
// cannot reach them all within minutes: NAME.1 holds the previous good save, NAME.2 one at least ten
// minutes older than .1, NAME.3 one at least an hour older than .2. They move on only after a new main
// file was written and read back; .1 takes the main file as it was on disk just before. .2 and .3 wait for their spacing within one run (their candidates are
// kept in memory), so a run shorter than that leaves the older copies of earlier runs as they were.
#include <chrono>
#include <string>

class SaveBackups {
public:
    using Clock = std::chrono::system_clock;
    struct Copy {
        std::string bytes;
        Clock::time_point time{};
        bool empty() const { return bytes.empty(); }
    };

    static constexpr int kCount = 3;
    static constexpr std::chrono::minutes kSecondSpacing{10};
    static constexpr std::chrono::hours kThirdSpacing{1};

    // "GameData.vorn" -> "GameData.vorn.2".
    static std::string PathOf(const std::string& mainPath, int number);

    // The main file holds `bytes`, saved at `time` (read at load, or just written).
    void Loaded(std::string bytes, Clock::time_point time);
    // Just before a save: the main file as it stands on disk is what the rotation then puts into .1, not
    // what this program last wrote (a hand, or another program before the folder was locked, may have
    // replaced it). A missing file, or one that is not a readable record, leaves the last good copy; the
    // bytes remembered keep their time.
    void BeforeSave(const std::string& mainPath);
    // The main file now holds `bytes`, written and read back at `now`: the previous one becomes .1, and
    // the candidates of .2 and .3 move on when their spacing is reached. False with `error` when a
    // backup could not be written (the main file is fine either way).
    bool Rotate(const std::string& mainPath, std::string bytes, Clock::time_point now, std::string* error);

    const Copy& previous() const { return previous_; }

    // From now on nothing of the backups moves (the saves of a newer build are in them): Rotate writes
    // nothing and reports success.
    void KeepAsTheyAre() { frozen_ = true; }
    bool keptAsTheyAre() const { return frozen_; }

private:
    bool frozen_ = false;
    Copy previous_;    // the main file's content, which the next rotation puts into .1
    Copy forSecond_;   // the next content of .2
    Copy forThird_;    // the next content of .3
};
