/*
 * Keeps key-value settings in memory as one JSON object, backed by a file. The first access loads
 * the file through store(), and the getters then read from memory, falling back to the caller's
 * default when a key is missing or holds another type. Each setter changes the object, marks it
 * dirty and calls flush, which rewrites the whole file.
 */
#include "Settings.h"

#include "FileUtils.h"
#include "Log.h"
#include "UserDirectories.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

// dirty means the values hold a change that has not reached the file.
struct Settings::Store {
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
};

namespace {

nlohmann::json readValues(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return nlohmann::json::object();
    FileUtils* files = FileUtils::getInstance();
    std::string text = files->getStringFromFile(path);
    // With exceptions off, bad JSON yields a discarded value, which fails the object test below
    // just as a valid array such as [1,2] does.
    nlohmann::json values = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (values.is_object())
        return values;
    // Kept aside for whoever wants to look at it, and replaced by the defaults at once, so the next
    // start does not meet it again.
    const std::string aside = path + ".broken";
    std::filesystem::rename(path, aside, error);
    files->writeStringToFile("{}\n", path);
    log("Settings: %s is not a settings file (a JSON object of values); starting with the defaults%s", path.c_str(),
        error ? "" : (", the broken file kept as " + aside).c_str());
    return nlohmann::json::object();
}

} // namespace

Settings* Settings::getInstance()
{
    static Settings instance;
    return &instance;
}

Settings::Settings() = default;

// Defined here, where Store is complete, because destroying the owned Store needs its full type.
Settings::~Settings() = default;

// Loads on first use and again after setFilePath has dropped the store.
Settings::Store& Settings::store()
{
    if (!_store) {
        _store = std::make_unique<Store>();
        _store->values = readValues(getFilePath());
    }
    return *_store;
}

std::string Settings::getFilePath() const
{
    return _filePath.empty() ? (UserDirectories::config() / "settings.json").string() : _filePath;
}

void Settings::setFilePath(const std::string& path)
{
    // Absolute, so that a relative name is never looked up among the resource paths.
    std::error_code error;
    _filePath = path.empty() ? std::string() : std::filesystem::absolute(path, error).string();
    // Values that could not be saved are dropped with the store; the next access reads the new
    // file.
    _store.reset();
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue)
{
    auto it = store().values.find(key);
    return it != store().values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue)
{
    auto it = store().values.find(key);
    // A number stored with a fraction part, even 2.0, is not an integer here and gives the
    // default.
    return it != store().values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Settings::getFloatForKey(const std::string& key, float defaultValue)
{
    return float(getDoubleForKey(key, defaultValue));
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue)
{
    auto it = store().values.find(key);
    // Accepts integers as well, so a stored 3 reads as 3.0.
    return it != store().values.end() && it->is_number() ? it->get<double>() : defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    auto it = store().values.find(key);
    return it != store().values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

bool Settings::hasKey(const std::string& key)
{
    return store().values.contains(key);
}

// Writes the file even when the value is unchanged. If saving fails, the new value still holds in
// memory.
template <class T> void Settings::set(const std::string& key, const T& value)
{
    store().values[key] = value;
    store().dirty = true;
    flush();
}

void Settings::setBoolForKey(const std::string& key, bool value)
{
    set(key, value);
}

void Settings::setIntegerForKey(const std::string& key, int value)
{
    set(key, value);
}

void Settings::setFloatForKey(const std::string& key, float value)
{
    set(key, value);
}

void Settings::setDoubleForKey(const std::string& key, double value)
{
    set(key, value);
}

void Settings::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, value);
}

void Settings::deleteValueForKey(const std::string& key)
{
    // Deleting a missing key leaves the file untouched.
    if (store().values.erase(key) > 0) {
        store().dirty = true;
        flush();
    }
}

// True when there is nothing to save. After a failure dirty stays set, so the next setter or flush
// tries again.
bool Settings::flush()
{
    Store& current = store();
    if (!current.dirty)
        return true;
    const std::string path = getFilePath();
    FileUtils* files = FileUtils::getInstance();
    if (!files->createDirectory(std::filesystem::path(path).parent_path().string()) ||
        !files->writeStringToFile(current.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                                  path)) {
        log("Settings: the settings could not be saved to %s", path.c_str());
        return false;
    }
    current.dirty = false;
    return true;
}

} // namespace engine
