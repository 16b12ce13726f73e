#pragma once

#include <memory>
#include <string>

namespace engine {

// The per-user key-value store: typed values with defaults, kept in a small JSON file in the
// user's config folder, readable by the user alone. Every change is written at once, atomically (a
// temporary file renamed over the old one), so a crash never leaves half a file; a link to the file
// is written through (its target is replaced). A missing file reads as empty. An unreadable one
// (permissions, not a regular file) is logged and left as it is: every value reads as its default
// and changes are kept in memory only. A broken one (not a JSON object, nested more than 8 levels
// deep, larger than 1 MB) is logged with its path, moved aside to a time-stamped
// "settings.json.broken-..." (the 3 newest are kept) and replaced by an empty one. Main thread only.
class Settings {
public:
    // The current runtime's, for the game's framework (Runtime.h).
    static Settings* getInstance();

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A value of another type than asked for reads as the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});
    bool hasKey(const std::string& key);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes the values when a change has not reached the file yet; true when the file is current
    // (never for a file that could not be read).
    bool flush();

    // The file: $XDG_CONFIG_HOME/velluto/settings.json (else ~/.config/velluto/settings.json).
    // Setting another path (tests) drops the values in memory; they are read again from there.
    void setFilePath(const std::string& path);
    std::string getFilePath() const;

private:
    struct Store;
    Store& store();
    template <class T> void set(const std::string& key, const T& value);

    std::string _filePath;
    std::unique_ptr<Store> _store;
};

} // namespace engine
