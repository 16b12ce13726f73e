#include "engine/io/Settings.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDirectories.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <vector>

namespace engine {

struct Settings::Store {
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    // The file could not be read: it is left as it is, and changes stay in memory.
    bool keepFile = false;
};

namespace {

namespace fs = std::filesystem;

// The file holds a handful of flat values; anything much larger or deeper is not a settings file
// (and a deep one would take the recursive writer down).
constexpr size_t kMaxFileBytes = 1024 * 1024;
constexpr int kMaxNesting = 8;
// Broken files kept for whoever wants to look at them; older ones go.
constexpr size_t kKeptBrokenFiles = 3;
constexpr int kMaxLinkHops = 40;

// The file a settings path stands for: a link (a dotfiles folder) is followed, also to a target that
// does not exist yet, so that the link is written through rather than replaced.
fs::path followLinks(const fs::path& path)
{
    fs::path target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(target, error))
            break;
        fs::path next = fs::read_symlink(target, error);
        if (error)
            break;
        target = (next.is_absolute() ? next : target.parent_path() / next).lexically_normal();
    }
    return target;
}

std::optional<nlohmann::json> parseFlat(const std::string& text)
{
    bool tooDeep = false;
    auto limitDepth = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxNesting)
            tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json values = nlohmann::json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (tooDeep || !values.is_object())
        return std::nullopt;
    return values;
}

// "settings.json.broken-20270102T172911Z", with "-2", "-3", ... after it for more in the same second;
// "settings.json.broken" of older versions sorts first.
struct BrokenName {
    std::string stamp;
    int sequence = 1;
    fs::path path;
    bool operator<(const BrokenName& other) const
    {
        return std::tie(stamp, sequence) < std::tie(other.stamp, other.sequence);
    }
};

bool allDigits(const std::string& text, size_t from, size_t to)
{
    return from < to && to <= text.size() &&
           std::all_of(text.begin() + from, text.begin() + to, [](char c) { return c >= '0' && c <= '9'; });
}

// What follows "settings.json.broken" in a name this store gave, or none for any other name (the
// user's own copies are never counted, nor removed).
std::optional<BrokenName> parseBrokenName(const std::string& suffix, const fs::path& path)
{
    constexpr size_t kStampLength = 17; // "-YYYYMMDDTHHMMSSZ"
    if (suffix.empty())
        return BrokenName{"", 1, path};
    if (suffix.size() < kStampLength || suffix[0] != '-' || !allDigits(suffix, 1, 9) || suffix[9] != 'T' ||
        !allDigits(suffix, 10, 16) || suffix[16] != 'Z')
        return std::nullopt;
    BrokenName name{suffix.substr(0, kStampLength), 1, path};
    if (suffix.size() == kStampLength)
        return name;
    if (suffix[kStampLength] != '-' || !allDigits(suffix, kStampLength + 1, suffix.size()) ||
        suffix.size() > kStampLength + 6)
        return std::nullopt;
    name.sequence = std::atoi(suffix.c_str() + kStampLength + 1);
    return name;
}

// The kept broken files beside `file`, oldest first.
std::vector<BrokenName> brokenFilesBeside(const fs::path& file)
{
    const std::string prefix = file.filename().string() + ".broken";
    std::vector<BrokenName> found;
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        if (std::optional<BrokenName> broken = parseBrokenName(name.substr(prefix.size()), it->path()))
            found.push_back(*broken);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "-%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the broken file to a time-stamped name of its own beside it, then drops the oldest beyond
// the few kept. The name it was kept under, or empty when it could not be moved.
std::string keepAside(const fs::path& file)
{
    const std::string stamp = utcStamp();
    int sequence = 1;
    for (const BrokenName& kept : brokenFilesBeside(file))
        if (kept.stamp == stamp)
            sequence = std::max(sequence, kept.sequence + 1);
    std::string name = file.string() + ".broken" + stamp;
    // Appended, not `"-" + std::to_string(...)`, which GCC 12's optimiser misreads as an overlapping copy.
    if (sequence > 1)
        name.append("-").append(std::to_string(sequence));
    const fs::path aside = name;
    std::error_code error;
    fs::rename(file, aside, error);
    if (error)
        return {};
    std::vector<BrokenName> kept = brokenFilesBeside(file);
    for (size_t index = 0; index + kKeptBrokenFiles < kept.size(); ++index)
        fs::remove(kept[index].path, error);
    return aside.string();
}

// The values of the file, or none; `keepFile` tells that it could not be read at all.
nlohmann::json readValues(const fs::path& file, bool& keepFile)
{
    keepFile = false;
    std::string text;
    const int error = FileUtils::readRegularFile(file.string(), kMaxFileBytes, text);
    if (error == ENOENT)
        return nlohmann::json::object();
    if (error != 0 && error != EFBIG) {
        // Unreadable (permissions, a folder or a FIFO in its place): not ours to replace.
        keepFile = true;
        log("Settings: cannot read %s: %s; starting with the defaults, and no change is saved over it", file.c_str(),
            std::strerror(error));
        return nlohmann::json::object();
    }
    if (std::optional<nlohmann::json> values = error == 0 ? parseFlat(text) : std::nullopt)
        return std::move(*values);
    // Kept aside and replaced by the defaults at once, so the next start does not meet it again.
    const std::string aside = keepAside(file);
    FileUtils::writeStringToFile("{}\n", file.string(), FileUtils::Readers::OwnerOnly);
    log("Settings: %s is not a settings file (a JSON object of flat values, at most 1 MB); starting with the "
        "defaults%s",
        file.c_str(), aside.empty() ? "" : (", the broken file kept as " + aside).c_str());
    return nlohmann::json::object();
}

} // namespace

Settings::Settings() = default;

// Defined here, where Store is complete, because destroying the owned Store needs its full type.
Settings::~Settings() = default;

Settings::Store& Settings::store()
{
    if (!_store) {
        _store = std::make_unique<Store>();
        _store->values = readValues(followLinks(getFilePath()), _store->keepFile);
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

bool Settings::flush()
{
    Store& current = store();
    if (!current.dirty)
        return true;
    if (current.keepFile)
        return false;
    const std::string path = followLinks(getFilePath()).string();
    if (!FileUtils::createDirectory(std::filesystem::path(path).parent_path().string()) ||
        !FileUtils::writeStringToFile(current.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
                                          "\n",
                                      path, FileUtils::Readers::OwnerOnly)) {
        log("Settings: the settings could not be saved to %s", path.c_str());
        return false;
    }
    current.dirty = false;
    return true;
}

} // namespace engine
