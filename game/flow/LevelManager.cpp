/*
 * Keeps the player's level number, turns it into an index and places that level's template under
 * the anchor. SetLevelIndex must run before LoadLevel, which asks ChooseLevelName for a name and
 * instantiates the matching resource. NextLevel and LoadLevelManually swap the level inside the
 * running scene, while StartNextLevel and RetryLevel reset the record, save it and reload the
 * restaurant scene, where start takes the level number from the record again. Level numbers count
 * from 1, indices from 0.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <cctype>

#include "engine/io/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/data/RunReset.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelServices.h"
#include "game/util/LevelName.h"

namespace {

constexpr int kBootScene = 0;
constexpr int kRestaurantScene = 1;

// Splits a level order at every "/", keeping empty entries ("1//2" has three).
std::vector<std::string> SplitLevelOrder(const std::string& order) {
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (true) {
        const auto slash = order.find('/', begin);
        parts.push_back(order.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (slash == std::string::npos) break;
        // After a trailing slash begin equals the string's length, which substr accepts, so "a/"
        // gives "a" and an empty entry. An empty order gives one empty entry.
        begin = slash + 1;
    }
    return parts;
}

// `text` with control and non-ASCII bytes written as \xNN, so a log line stays one line.
std::string Printable(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index kHex out of range;
        // unsigned, a line feed becomes \x0A.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

// Remainder with the sign of the dividend.
int Mod(int a, int b) { return a % b; }

}  // namespace

// Level and placedName_ are not taken from the original, so a copy's LoadLevel does not destroy
// the level the original placed. A field added to the class has to be added to this list too, or
// copies silently lose its value.
LevelManager::LevelManager(const LevelManager& other)
    : engine::Behaviour<LevelManager>(other),
      LevelResourcePaths(other.LevelResourcePaths),
      EnvironmentPosition(other.EnvironmentPosition),
      _levelIndex(other._levelIndex),
      _levelNumber(other._levelNumber),
      RepeatStartingLevel(other.RepeatStartingLevel),
      StartingLevel(other.StartingLevel),
      LevelEditor(other.LevelEditor),
      BuildType(other.BuildType),
      FrameRateCounterGO(other.FrameRateCounterGO),
      DebugConsoleGO(other.DebugConsoleGO),
      SettingsButtonGO(other.SettingsButtonGO),
      Goals(other.Goals),
      EconomyGrowth(other.EconomyGrowth),
      LargestEconomyFactor(other.LargestEconomyFactor),
      _defaultLevelPath(other._defaultLevelPath),
      levelTimer(other.levelTimer) {}

void LevelManager::awake() {
    // The last manager to wake is the one the static queries answer from.
    Instance = this;
    LevelServices::ApplyBuildType(BuildType);
}

void LevelManager::start() {
    // Again here: a manager made outside a scene build gets its authored values after it woke. The
    // authored build type also decides, from the first frame on, whether the debug objects show.
    ChangeBuildType();
    // The level reached lives in the record (NextLevel writes it before the scene reloads), so a level
    // change or a retry opens that level again instead of the authored first one; a record that never
    // changed level (0) opens the authored level.
    if (const auto& data = GlobalVariables::GameData; data && data->LevelNumber >= 1) _levelNumber = data->LevelNumber;
    // LoadLevel reads _levelIndex, so the index has to be worked out first.
    SetLevelIndex(_levelNumber);
    LoadLevel();
}

void LevelManager::onDestroy() {
    // A newer manager may already be registered; the old one must not clear it.
    if (Instance.get() == this) Instance.reset();
}

void LevelManager::remapRefs(const engine::CloneMap& map) {
    map.remap(EnvironmentPosition);
    map.remap(LevelEditor);
    map.remap(FrameRateCounterGO);
    map.remap(DebugConsoleGO);
    map.remap(SettingsButtonGO);
}

bool LevelManager::IsDevelopmentBuild() {
    const LevelManager* levels = Instance.get();
    // With no manager alive the answer is true, so a scene without one counts as a development
    // build.
    return !levels || levels->BuildType == BuildTypes::DEVELOPMENT;
}

// The leading :: picks the free function; without it the call would find this member and recurse
// without end.
bool LevelManager::IsValidLevelName(const std::string& name) { return ::IsValidLevelName(name); }

// SetLevelIndex takes a remainder by n - RepeatStartingLevel, so the value must stay below n or
// that divisor reaches zero. With 5 levels, 9 becomes 4 and -2 becomes 0. The corrected value is
// stored, so the warning is not repeated on the next call.
void LevelManager::ClampRepeatStartingLevel() {
    const int n = static_cast<int>(LevelResourcePaths.size());
    if (n == 0 || (RepeatStartingLevel >= 0 && RepeatStartingLevel < n)) return;
    const int clamped = std::clamp(RepeatStartingLevel, 0, n - 1);
    engine::Log::warning("LevelManager: RepeatStartingLevel " + std::to_string(RepeatStartingLevel) +
                         " is outside 0.." + std::to_string(n - 1) + "; using " + std::to_string(clamped));
    RepeatStartingLevel = clamped;
}

void LevelManager::SetLevelIndex(int levelNumber) {
    const int n = static_cast<int>(LevelResourcePaths.size());
    if (n == 0) {
        // Nothing to cycle through; the loader reports the empty list.
        _levelIndex = 0;
        return;
    }
    ClampRepeatStartingLevel();
    // A number below 1 can give a negative index, as 0 does with 5 levels (-1); ChooseLevelName
    // answers that with the first authored level.
    _levelIndex = Mod(levelNumber - 1, n);
    // Past the end, the levels from RepeatStartingLevel on repeat. With 5 levels and a repeat
    // start of 2, number 5 is index 4, 6 is 2, 8 is 4 and 9 is 2 again; indices 0 and 1 do not
    // come back.
    if (levelNumber > n) _levelIndex = RepeatStartingLevel + Mod(levelNumber - 1 - n, n - RepeatStartingLevel);
}

void LevelManager::LoadLevel() {
    engine::World& world = engine::World::current();
    if (engine::SceneObject* old = Level.get()) world.destroy(*old);
    // Both are cleared before loading, so a failed load leaves neither a reference to the
    // destroyed level nor its name behind.
    Level.reset();
    placedName_.clear();

    engine::SceneObject* level = LoadLevelFromResources(_levelIndex);
    if (!level) return;
    engine::Transform* anchor = EnvironmentPosition.get();
    level->transform().setParent(anchor, false);
    // Set after parenting, so the level sits exactly on the anchor whatever offset or turn its
    // template's root was saved with.
    level->transform().setLocalPosition({0, 0, 0});
    level->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
}

// Picks from the freshly fetched order, else the one remembered in the record, else the authored
// list; while remote config is inactive the remembered order is ignored too. Whatever cannot be
// used falls back to the first authored level, and an empty result means there is nothing to load.
std::string LevelManager::ChooseLevelName(int levelIndex) {
    std::string name;
    bool fromOrder = false;
    bool useFirst = false;
    if (LevelServices::IsRemoteConfigActive()) {
        const std::string fetched = LevelServices::FetchedLevelOrder();
        DebugLog("LEVEL_ORDER_STRING = " + fetched);
        std::string order;
        if (!fetched.empty()) {
            // Remembered so that a later call whose fetch comes back empty still follows the same
            // order.
            if (auto& data = GlobalVariables::GameData) data->Settings.RemoteLevelOrder = fetched;
            order = fetched;
        } else if (const auto& data = GlobalVariables::GameData; data && !data->Settings.RemoteLevelOrder.empty()) {
            order = data->Settings.RemoteLevelOrder;
        }
        if (!order.empty()) {
            fromOrder = true;
            const std::vector<std::string> entries = SplitLevelOrder(order);
            // The index was cycled by the length of LevelResourcePaths, not of the order, so a
            // shorter order can be overrun: index 2 with "A/B" loads the first authored level, not
            // A.
            if (levelIndex >= 0 && levelIndex < static_cast<int>(entries.size())) {
                name = entries[static_cast<std::size_t>(levelIndex)];
            } else {
                useFirst = true;
                engine::Log::warning("LevelManager: level index " + std::to_string(levelIndex) +
                                     " is past the level order \"" + Printable(order) + "\"; loading the first level");
            }
        }
    }
    if (!fromOrder) {
        if (levelIndex >= 0 && levelIndex < static_cast<int>(LevelResourcePaths.size())) {
            name = LevelResourcePaths[static_cast<std::size_t>(levelIndex)];
        } else if (LevelResourcePaths.empty()) {
            useFirst = true;  // reported below
        } else {
            useFirst = true;
            engine::Log::warning("LevelManager: level index " + std::to_string(levelIndex) + " is past the " +
                                 std::to_string(LevelResourcePaths.size()) +
                                 " authored levels; loading the first level");
        }
    }
    // The name may come from remote config and becomes part of a resource path, so it is checked
    // before use.
    if (!useFirst && !IsValidLevelName(name)) {
        engine::Log::warning("LevelManager: refused level name \"" + Printable(name) +
                             "\" (only letters, digits, '-' and '_'); loading the first level");
        useFirst = true;
    }
    if (!useFirst) return name;

    // The first authored level stands in for anything that cannot be used.
    if (LevelResourcePaths.empty()) {
        engine::Log::error("LevelManager: no level is authored; nothing to load");
        return {};
    }
    const std::string& first = LevelResourcePaths.front();
    if (!IsValidLevelName(first)) {
        engine::Log::error("LevelManager: the first authored level name \"" + Printable(first) +
                           "\" is not a valid level name; nothing to load");
        return {};
    }
    return first;
}

engine::SceneObject* LevelManager::LoadLevelFromResources(int levelIndex) {
    DebugLog("LevelIndex = " + std::to_string(levelIndex));
    const std::string name = ChooseLevelName(levelIndex);
    if (name.empty()) return nullptr;

    engine::World& world = engine::World::current();
    engine::Resources& resources = world.resources();
    std::string path = _defaultLevelPath + name;
    std::string placedName = name;
    // The fallback is tried when the first authored name is valid and is not the one just found
    // missing; otherwise path stays as it is and loadTemplate reports it.
    if (!resources.has(path) && !LevelResourcePaths.empty() && IsValidLevelName(LevelResourcePaths.front()) &&
        name != LevelResourcePaths.front()) {
        engine::Log::warning("LevelManager: no level template at " + path + "; loading the first level");
        placedName = LevelResourcePaths.front();
        path = _defaultLevelPath + placedName;
    }
    engine::SceneObject* levelTemplate = resources.loadTemplate(path);  // logs a missing path itself
    if (!levelTemplate) return nullptr;

    Level = &world.instantiate(*levelTemplate);
    // This is the name of the level really placed, the fallback's if that was used, so CurrentGoal
    // looks up the goal of the level the player sees.
    placedName_ = placedName;

    if (engine::Transform* editor = LevelEditor.get(); editor && editor->sceneObject().activeInHierarchy())
        LevelServices::SetLevelEditorData(placedName);
    return Level.get();
}

// Moves on without reloading the scene and, unlike StartNextLevel, without passing the record
// through RunReset. The new level is in place before ResetTheScene raises its event, so listeners
// meet the new level and not the old one.
void LevelManager::NextLevel() {
    ++_levelNumber;
    if (auto& data = GlobalVariables::GameData) data->LevelNumber = _levelNumber;
    SaveGameData();
    SetLevelIndex(_levelNumber);
    LoadLevel();
    ResetTheScene();
}

void LevelManager::StartNextLevel() {
    ++_levelNumber;
    if (auto& data = GlobalVariables::GameData) {
        // The number goes in before RunReset::Apply reads the record, and the save comes before
        // the scene load, so both work with the new level.
        data->LevelNumber = _levelNumber;
        // In place: whoever holds the live record keeps holding it.
        *data = RunReset::Apply(*data, EconomyFactor());
    } else {
        engine::Log::warning("LevelManager: no game record to go on with; reloading the scene only");
    }
    SaveGameData();
    engine::World::current().loadScene(kRestaurantScene);
}

// Null means the placed level has no goal or an empty one. The pointer leads into Goals, so it is
// not the caller's to free and is good only as long as that entry stays.
const LevelGoal* LevelManager::CurrentGoal() const {
    const auto it = Goals.find(placedName_);
    return it == Goals.end() || it->second.empty() ? nullptr : &it->second;
}

float LevelManager::EconomyFactorOf(int levelNumber, float growth, float largest) {
    // Written as !(x > 1) so that NaN also ends up at factor 1.
    if (levelNumber <= 1 || !(growth > 1) || !(largest > 1)) return 1;
    // In doubles, step by step up to the largest factor, so a level in the thousands costs nothing.
    double factor = 1;
    // With growth 1.5 and largest 3, level 2 gives 1.5, level 3 gives 2.25, and level 4 reaches
    // 3.375, which the min below cuts to 3.
    for (int n = 1; n < levelNumber && factor < largest; ++n) factor *= growth;
    return static_cast<float>(std::min<double>(factor, largest));
}

int LevelManager::CurrentLevelNumber() {
    if (const LevelManager* levels = Instance.get()) return levels->_levelNumber;
    const auto& data = GlobalVariables::GameData;
    // A record that never changed level holds 0, which counts as level 1.
    return data ? std::max(1, data->LevelNumber) : 1;
}

float LevelManager::CurrentEconomyFactor() {
    const LevelManager* levels = Instance.get();
    // Without a manager money stays unscaled.
    return levels ? levels->EconomyFactor() : 1;
}

// Resets and reloads as StartNextLevel does, but leaves _levelNumber alone, so the economy factor
// stays that of the level being retried.
void LevelManager::RetryLevel() {
    if (auto& data = GlobalVariables::GameData) {
        // In place: whoever holds the live record keeps holding it.
        *data = RunReset::Apply(*data, EconomyFactor());
    } else {
        engine::Log::warning("LevelManager: no game record to reset; reloading the scene only");
    }
    SaveGameData();
    engine::World::current().loadScene(kRestaurantScene);
}

void LevelManager::LoadLevelManually(int levelNumber) {
    // -1 is not a level: it saves and goes back to the boot scene.
    if (levelNumber == -1) {
        SaveGameData();
        engine::World::current().loadScene(kBootScene);
        return;
    }
    _levelNumber = levelNumber;
    const int n = static_cast<int>(LevelResourcePaths.size());
    // Wraps over the whole list and ignores RepeatStartingLevel: with 5 levels, number 7 gives
    // index 1, where SetLevelIndex with a repeat start of 2 gives 3. The chosen number is not
    // written to the record here.
    _levelIndex = n == 0 ? 0 : Mod(levelNumber - 1, n);
    LoadLevel();
    ResetTheScene();
}

void LevelManager::ResetTheScene() {
    // PLAYING is requested before the event goes out, and the event is raised even when there is
    // no state manager to ask.
    if (GameStateManager* states = GameStateManager::Instance.get())
        states->ChangeState(GameStates::PLAYING);
    else
        engine::Log::warning("LevelManager: no GameStateManager; the reset does not request PLAYING");
    OnResetScene.raise();
}

void LevelManager::ChangeBuildType() {
    const bool development = BuildType == BuildTypes::DEVELOPMENT;
    LevelServices::ApplyBuildType(BuildType);
    // Each of the three references may be unset and is then skipped.
    for (engine::SceneObject* debugObject : {FrameRateCounterGO.get(), DebugConsoleGO.get(), SettingsButtonGO.get()})
        if (debugObject) debugObject->setActive(development);
}

void LevelManager::DebugLog(const std::string& text) const { LevelServices::DebugLog(text); }

void LevelManager::SaveGameData() const { LevelServices::SaveGameData(); }
