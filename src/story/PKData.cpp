/*
 * Holds an unlock number and a completion number for each game in a map, loads them from a JSON
 * store when the object is made, and writes them back after changes. Construction fills the map
 * with first-run values and then lays the stored ones over them, so a damaged or absent entry
 * leaves the first-run state. Calls that mark games change the map first and then go through
 * saveProgress, while the queries only read it. Locale detection and the analytics calls do not
 * touch the progress.
 */
#include "story/PKData.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include <SDL.h>

#include "kit/runtime/Log.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/services/EditionSettings.h"
#include "kit/services/PersistentStore.h"
#include "story/PKStatics.h"

namespace story {

namespace {

using nlohmann::json;

const std::string UNLOCKED_FIELD = "unlocked";
const std::string COMPLETED_FIELD = "completed";

// A stored state: a whole number from 0 to 2 (2.0 counts, 1.5, "1", true and 3 do not).
std::optional<int> storedState(const json& value) {
    // In nlohmann::json, is_number_integer is also true for unsigned numbers, so the unsigned test
    // comes first and the next branch sees signed values only, such as -1, which its lower bound
    // refuses.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= 2) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= 0 && n <= 2) return static_cast<int>(n);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= 0 && d <= 2) return static_cast<int>(d);
    }
    return std::nullopt;
}

}  // namespace

// The order matters: the defaults need the id list, and the stored values must come after the
// defaults that they overwrite. The fallback client is made first so that the analytics methods
// can use the pointer without testing it.
PKData::PKData(Options options) : _analytics(std::move(options.analytics)) {
    if (!_analytics) _analytics = std::make_shared<kit::AnalyticsClient>();
    initScreenList();
    initProgress();
    if (PKStatics::SAVE_PROGRESS) getSavedData(options.storeFolder);
    initLanguage(options.preferredLanguages);
}

PKData::~PKData() = default;

void PKData::initScreenList() {
    const auto& ids = PKStatics::screenIds();
    _vScreenIds.assign(ids.begin(), ids.end());
}

void PKData::initProgress() {
    _gamesProgress.clear();
    for (const auto& id : _vScreenIds) _gamesProgress[id] = Progress{};
    // The first game starts open because no earlier completion can unlock it. front() needs at
    // least one id in the list.
    _gamesProgress[_vScreenIds.front()].unlocked = UNLOCKED_NOT_SEEN;
}

void PKData::getSavedData(const std::filesystem::path& folder) {
    _savedData = kit::PersistentStore::open(PKStatics::APP_NAME, folder);
    // Clearing comes before the lookup, so the run then starts from the first-run values already
    // in the map.
    if (PKStatics::CLEAR_PROGRESS) clearProgress();

    const json& data = _savedData->data();
    const auto it = data.find(PKStatics::PROGRESS);
    if (it == data.end()) return;
    if (!it->is_object()) {
        kit::trace("PKData getSavedData > stored progress is not a map of games: new progress");
        return;
    }
    // Entries of games this build does not know stay in the store untouched.
    for (const auto& id : _vScreenIds) {
        const auto entry = it->find(id);
        if (entry != it->end()) copyStoredEntry(id, *entry);
    }
}

void PKData::copyStoredEntry(const std::string& screenId, const json& stored) {
    if (!stored.is_object()) {
        kit::trace("PKData getSavedData > stored entry of ", screenId, " is not a map: ", stored.dump(), ", new progress kept");
        return;
    }
    Progress& progress = _gamesProgress[screenId];
    // The two fields are judged apart: an entry {"unlocked": 2, "completed": 7} sets unlocked to 2
    // and leaves completed at 0. A missing field keeps its first-run value too, without a log
    // line.
    for (auto [field, target] : {std::pair{&UNLOCKED_FIELD, &progress.unlocked},
                                 std::pair{&COMPLETED_FIELD, &progress.completed}}) {
        const auto value = stored.find(*field);
        if (value == stored.end()) continue;
        if (auto state = storedState(*value)) {
            *target = *state;
        } else {
            kit::trace("PKData getSavedData > bad ", *field, " of ", screenId, ": ", value->dump(), ", kept ", *target);
        }
    }
}

void PKData::initLanguage(const std::vector<std::string>& preferredLanguages) {
    _locale = detectLocale(preferredLanguages);
    kit::trace("PKData initLanguage > locale: ", _locale);
}

std::string PKData::detectLocale(const std::vector<std::string>& preferredLanguages) {
    if (preferredLanguages.empty()) return PKStatics::ENGLISH;
    // Only the most preferred language decides: a list of de-DE, fr-FR gives English although
    // French is supported.
    std::string tag = preferredLanguages.front();
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole tag is searched, region included: "en-ES" gives Spanish.
    for (const std::string* code : {&PKStatics::FRENCH, &PKStatics::SPANISH, &PKStatics::RUSSIAN,
                                    &PKStatics::TURKISH, &PKStatics::ITALIAN, &PKStatics::ARABIC}) {
        if (tag.find(*code) != std::string::npos) return *code;
    }
    return PKStatics::ENGLISH;
}

std::vector<std::string> PKData::systemPreferredLanguages() {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    // SDL ends the array with an entry whose language is null. The country may be null as well: pt
    // with BR becomes pt-BR, and pt alone stays pt.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string tag = l->language;
        if (l->country) tag += std::string("-") + l->country;
        tags.push_back(std::move(tag));
    }
    SDL_free(locales);
    return tags;
}

void PKData::startAnalyticsSession(const std::string& key) {
    // A later start with another key does not replace the remembered one, so a resume goes back to
    // the first.
    if (!_analyticsKey) _analyticsKey = key;
    _analytics->startSession(key);
}

void PKData::startAnalyticsSession(const kit::EditionSettings& settings, bool android) {
    const auto& name = android ? kit::EditionSettings::ANALYTICS_KEY_ANDROID : kit::EditionSettings::ANALYTICS_KEY_IOS;
    const auto key = settings.get(name);
    if (!key) kit::trace("PKData startAnalyticsSession > no valid setting ", name);
    startAnalyticsSession(key.value_or(""));
}

void PKData::endAnalyticsSession() {
    _analytics->endSession();
}

bool PKData::resumeAnalyticsSession() {
    if (!_analyticsKey) {
        kit::trace("PKData resumeAnalyticsSession > no session was started: nothing to resume");
        return false;
    }
    if (_analytics->isSessionActive()) return false;
    _analytics->startSession(*_analyticsKey);
    return true;
}

void PKData::logEventWithParams(const std::string& name, const std::map<std::string, std::string>& params) {
    _analytics->logEvent(name, params);
}

void PKData::logGameStarted(const std::string& screenId) {
    logEventWithParams(PKStatics::PAGE_VIEW, {{"name", screenId}});
}

void PKData::logGameCompleted(const std::string& screenId) {
    logEventWithParams(PKStatics::GAME_COMPLETED, {{"name", screenId}});
}

// Logs an unknown id under the caller's name, where the const overload stays silent for the
// queries. Neither inserts, whereas operator[] on the map would add an entry for a mistyped id.
PKData::Progress* PKData::find(const std::string& screenId, const char* operation) {
    const auto it = _gamesProgress.find(screenId);
    if (it == _gamesProgress.end()) {
        kit::trace("PKData ", operation, " > not a game: ", screenId);
        return nullptr;
    }
    return &it->second;
}

const PKData::Progress* PKData::find(const std::string& screenId) const {
    const auto it = _gamesProgress.find(screenId);
    return it == _gamesProgress.end() ? nullptr : &it->second;
}

void PKData::logState(const std::string& screenId) const {
    const Progress& p = _gamesProgress.at(screenId);
    kit::trace("PKData > ", screenId, " unlocked: ", p.unlocked, " completed: ", p.completed);
}

void PKData::completeGame(const std::string& screenId, const std::string& nextId) {
    Progress* game = find(screenId, "completeGame");
    if (!game) return;
    if (game->completed == PLAYED_NOT_SEEN || game->completed == PLAYED) return;
    game->completed = PLAYED_NOT_SEEN;
    kit::trace("PKData completeGame > completed: ", screenId);
    if (!nextId.empty()) {
        const auto next = _gamesProgress.find(nextId);
        if (next != _gamesProgress.end()) {
            // Only a locked game is raised, since one already at UNLOCKED would otherwise go back
            // to not seen. With unlocked/completed at 1/0 and 0/0 for the two games, the call
            // leaves 1/1 and 1/0.
            if (next->second.unlocked == LOCKED) next->second.unlocked = UNLOCKED_NOT_SEEN;
            kit::trace("PKData completeGame > unlocked: ", nextId);
        }
    }
    saveProgress();
}

std::vector<std::string> PKData::unlockAfterCompleted(const std::vector<std::string>& storyOrder) {
    std::vector<std::string> unlocked;
    // Testing i + 1 < size() keeps an empty list from wrapping around, as size() - 1 would.
    // Unlocking does not chain: with A completed and B and C locked, B opens, but C stays locked
    // because B is unplayed.
    for (std::size_t i = 0; i + 1 < storyOrder.size(); ++i) {
        const Progress* game = find(storyOrder[i]);
        if (!game || game->completed == UNPLAYED) continue;
        auto next = _gamesProgress.find(storyOrder[i + 1]);
        if (next == _gamesProgress.end() || next->second.unlocked != LOCKED) continue;
        next->second.unlocked = UNLOCKED_NOT_SEEN;
        unlocked.push_back(storyOrder[i + 1]);
        kit::trace("PKData > unlocked ", storyOrder[i + 1], ": ", storyOrder[i], " was completed before it existed");
    }
    if (!unlocked.empty()) saveProgress();
    return unlocked;
}

void PKData::completeViewedForGame(const std::string& screenId) {
    // The id must be known before the loop starts, because the loop stops at the matching id; an
    // unknown one would run through and mark all the games. For the third id, the first three
    // become PLAYED whatever they were, and the fourth is left as it is.
    if (!find(screenId, "completeViewedForGame")) return;
    for (const auto& id : _vScreenIds) {
        _gamesProgress[id].completed = PLAYED;
        if (id == screenId) break;
    }
    saveProgress();
}

void PKData::unlockViewedForGame(const std::string& screenId) {
    if (!find(screenId, "unlockViewedForGame")) return;
    for (const auto& id : _vScreenIds) {
        _gamesProgress[id].unlocked = UNLOCKED;
        if (id == screenId) break;
    }
    saveProgress();
}

bool PKData::isGameUnlocked(const std::string& screenId) const {
    const Progress* p = find(screenId);
    return p && p->unlocked != LOCKED;
}

bool PKData::isUnlockViewed(const std::string& screenId) const {
    const Progress* p = find(screenId);
    return p && p->unlocked == UNLOCKED;
}

bool PKData::isGameCompleted(const std::string& screenId) const {
    const Progress* p = find(screenId);
    return p && p->completed > UNPLAYED;
}

bool PKData::isCompleteViewed(const std::string& screenId) const {
    const Progress* p = find(screenId);
    return p && p->completed == PLAYED;
}

bool PKData::countsAsUnlocked(const std::string& screenId) const {
    // Even with the cheat on, the id must belong to a game, and the states in the map are not
    // changed by it.
    return (PKStatics::UNLOCK_CHEAT && find(screenId)) || isGameUnlocked(screenId);
}

bool PKData::countsAsCompleted(const std::string& screenId) const {
    return (PKStatics::COMPLETED_CHEAT && find(screenId)) || isGameCompleted(screenId);
}

std::optional<PKData::Progress> PKData::progress(const std::string& screenId) const {
    const Progress* p = find(screenId);
    return p ? std::optional<Progress>(*p) : std::nullopt;
}

void PKData::resetProgress() {
    initProgress();
    for (const auto& id : _vScreenIds) logState(id);
}

bool PKData::saveProgress() {
    if (!PKStatics::SAVE_PROGRESS || !_savedData) return false;
    json& data = _savedData->data();
    auto it = data.find(PKStatics::PROGRESS);
    if (it != data.end() && !it->is_object()) {
        kit::trace("PKData saveProgress > stored progress was not a map of games: replaced");
        // Indexing a JSON array or string by game id would throw, so a value of the wrong type is
        // removed. The erase invalidates the iterator, and end() sends the code on to the
        // insertion below.
        data.erase(it);
        it = data.end();
    }
    if (it == data.end()) it = data.emplace(PKStatics::PROGRESS, json::object()).first;
    // Written into the stored entries, so fields and games this build does not know are kept.
    for (const auto& id : _vScreenIds) {
        // For a game without an entry, operator[] inserts null, which the next line turns into an
        // object that can take the two fields.
        json& entry = (*it)[id];
        if (!entry.is_object()) entry = json::object();
        const Progress& p = _gamesProgress[id];
        entry[UNLOCKED_FIELD] = p.unlocked;
        entry[COMPLETED_FIELD] = p.completed;
    }
    if (!_savedData->flush()) {
        kit::trace("PKData saveProgress > progress not saved: kept for this run only");
        return false;
    }
    return true;
}

void PKData::clearProgress() {
    if (!PKStatics::SAVE_PROGRESS || !_savedData) return;
    // The states in memory stay as they are, so a later saveProgress writes them out again.
    _savedData->data().erase(PKStatics::PROGRESS);
    _savedData->clear();
    if (!_savedData->flush()) kit::trace("PKData clearProgress > the emptied store was not saved");
}

}  // namespace story
