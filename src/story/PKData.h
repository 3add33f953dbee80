#pragma once
// The run's story data: each game's unlock and completion states kept in the "Vinequest" store, the
// player's locale, the analytics session and events, and the loading transition's atlas.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kit {
class AnalyticsClient;
class EditionSettings;
class PersistentStore;
class TextureAtlas;
}  // namespace kit

namespace story {

class PKData {
public:
    // unlocked
    static constexpr int LOCKED = 0;
    static constexpr int UNLOCKED_NOT_SEEN = 1;
    static constexpr int UNLOCKED = 2;
    // completed
    static constexpr int UNPLAYED = 0;
    static constexpr int PLAYED_NOT_SEEN = 1;
    static constexpr int PLAYED = 2;

    struct Progress {
        int unlocked = LOCKED;
        int completed = UNPLAYED;
        bool operator==(const Progress&) const = default;
    };

    struct Options {
        std::vector<std::string> preferredLanguages;  // the runtime's list, most preferred first
        std::filesystem::path storeFolder;            // empty: the preferences folder
        std::shared_ptr<kit::AnalyticsClient> analytics;  // none: a client writing to the preferences folder
    };

    explicit PKData(Options options = {});
    ~PKData();
    PKData(const PKData&) = delete;
    PKData& operator=(const PKData&) = delete;

    const std::string& locale() const { return _locale; }
    // The locale code for a list of preferred languages ("en" when empty or unmatched).
    static std::string detectLocale(const std::vector<std::string>& preferredLanguages);
    // The system's preferred languages as "lang-REGION" tags (or "lang"), most preferred first.
    static std::vector<std::string> systemPreferredLanguages();

    // Analytics: the calls pass straight to the client.
    void startAnalyticsSession(const std::string& key);
    // Starts the session with the edition's key for Android or for iOS.
    void startAnalyticsSession(const kit::EditionSettings& settings, bool android);
    void endAnalyticsSession();
    // On regaining the focus: a new session with the key of the first start, when none is running.
    bool resumeAnalyticsSession();
    void logEventWithParams(const std::string& name, const std::map<std::string, std::string>& params = {});
    void logGameStarted(const std::string& screenId);
    void logGameCompleted(const std::string& screenId);
    const std::shared_ptr<kit::AnalyticsClient>& analytics() const { return _analytics; }

    // First completion of screenId and unlock of nextId; written at once. A second completion does nothing.
    void completeGame(const std::string& screenId, const std::string& nextId = "");
    // The menu has shown the completion (unlock) of screenId: it and every earlier game become shown.
    void completeViewedForGame(const std::string& screenId);
    void unlockViewedForGame(const std::string& screenId);
    // Unlocks the game after each completed one in that story order (a store written before the next game
    // existed); writes only when something changed. Returns the ids it unlocked.
    std::vector<std::string> unlockAfterCompleted(const std::vector<std::string>& storyOrder);

    bool isGameUnlocked(const std::string& screenId) const;
    bool isUnlockViewed(const std::string& screenId) const;
    bool isGameCompleted(const std::string& screenId) const;
    bool isCompleteViewed(const std::string& screenId) const;
    // The same as the menu counts them, with the developer cheats of PKStatics applied.
    bool countsAsUnlocked(const std::string& screenId) const;
    bool countsAsCompleted(const std::string& screenId) const;
    std::optional<Progress> progress(const std::string& screenId) const;
    const std::vector<std::string>& screenIds() const { return _vScreenIds; }

    // Back to the first-run progress; not written until saveProgress.
    void resetProgress();
    // Writes every game's entry into the store and saves it; false when nothing reached the disk.
    bool saveProgress();
    // Erases the stored progress.
    void clearProgress();
    const std::shared_ptr<kit::PersistentStore>& store() const { return _savedData; }

    std::shared_ptr<kit::TextureAtlas> loadAtlas;  // the loading transition's pictures, set by the root object

private:
    void initScreenList();
    void initProgress();
    void getSavedData(const std::filesystem::path& folder);
    void copyStoredEntry(const std::string& screenId, const nlohmann::json& stored);
    void initLanguage(const std::vector<std::string>& preferredLanguages);
    Progress* find(const std::string& screenId, const char* operation);
    const Progress* find(const std::string& screenId) const;
    void logState(const std::string& screenId) const;

    std::vector<std::string> _vScreenIds;
    std::map<std::string, Progress> _gamesProgress;
    std::shared_ptr<kit::PersistentStore> _savedData;
    std::string _locale = "en";
    std::shared_ptr<kit::AnalyticsClient> _analytics;
    std::optional<std::string> _analyticsKey;  // the key of the first start, for a resumed session
};

}  // namespace story
