/*
 * Lists the pictures of a folder by age and serves a copy of limited size for each. Listing gives
 * every accepted file a time in milliseconds and sorts on it. Loading a preview compares file
 * times first, then reads the kept copy or decodes the photo, averages it down and writes the
 * result for next time. Nothing is cached in memory, so the folder on disk is read afresh by each
 * call. A preview's path is derived from the photo's file name alone, so loading and removing
 * agree on it without a record.
 */
#include "Classes/common/gallery/PhotoLibrary.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool isPhotoName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    // Lower-cased, so IMG.JPG is accepted as well as img.jpg. The lambda takes unsigned char
    // because tolower is not defined for the negative values a plain char may hold.
    std::string extension = fs::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Without their dots, so the resource check never takes them for files of the game.
    for (const char* photoExtension : {"jpg", "jpeg", "png"})
        if (extension == std::string(".") + photoExtension)
            return true;
    return false;
}

// The album names a photo by the milliseconds it was taken at; other files count from when they were written.
int64_t takenAt(const fs::directory_entry& entry)
{
    const std::string stem = entry.path().stem().string();
    // Eighteen digits always fit in int64_t, whose largest value has nineteen, so stoll cannot
    // throw here.
    if (!stem.empty() && stem.size() <= 18 &&
        std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::stoll(stem);
    std::error_code error;
    const auto written = entry.last_write_time(error);
    if (error)
        return 0;
    // The file clock's epoch is the library's own: measured from now on both clocks.
    using namespace std::chrono;
    // A file written 5 seconds ago gives minus 5 seconds on the file clock, which is then added to
    // the system clock's present time.
    const auto sinceEpoch = (written - fs::file_time_type::clock::now()) + system_clock::now().time_since_epoch();
    return duration_cast<milliseconds>(sinceEpoch).count();
}

bool isFresh(const fs::path& preview, const fs::path& photo)
{
    std::error_code error;
    const auto previewTime = fs::last_write_time(preview, error);
    if (error)
        return false;
    const auto photoTime = fs::last_write_time(photo, error);
    return !error && previewTime >= photoTime;
}

// Each pixel of the smaller picture is the average of the pixels it covers.
engine::Image* shrunk(const engine::Image& photo, int maxSide)
{
    const int longest = std::max(photo.width(), photo.height());
    if (longest <= maxSide) {
        engine::Image* copy = engine::Image::create();
        if (copy && !copy->initWithRGBA(photo.width(), photo.height(), photo.data()))
            return nullptr;
        return copy;
    }
    // 4000 x 3000 with a limit of 1024 becomes 1024 x 768. The product is 64-bit against overflow,
    // and the floor of 1 keeps a very thin photo, such as 5000 x 2, from losing its short side.
    const int width = std::max(1, int(int64_t(photo.width()) * maxSide / longest));
    const int height = std::max(1, int(int64_t(photo.height()) * maxSide / longest));
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Neighbouring bands share their border, so each source row is counted once: from 3000
        // rows to 768, row 0 covers rows 0 to 2 and row 1 covers 3 to 6.
        const int top = int(int64_t(y) * photo.height() / height);
        const int bottom = std::max(top + 1, int(int64_t(y + 1) * photo.height() / height));
        for (int x = 0; x < width; ++x) {
            const int left = int(int64_t(x) * photo.width() / width);
            const int right = std::max(left + 1, int(int64_t(x + 1) * photo.width() / width));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                const uint8_t* source = photo.data() + (size_t(sy) * size_t(photo.width()) + size_t(left)) * 4;
                for (int sx = left; sx < right; ++sx, source += 4)
                    for (int channel = 0; channel < 4; ++channel)
                        sum[channel] += source[channel];
            }
            const uint32_t count = uint32_t((bottom - top) * (right - left));
            uint8_t* target = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Adding half the count rounds to nearest: a sum of 39 over 4 pixels gives 10, not 9.
            for (int channel = 0; channel < 4; ++channel)
                target[channel] = uint8_t((sum[channel] + count / 2) / count);
        }
    }
    engine::Image* image = engine::Image::create();
    if (image && !image->initWithRGBA(width, height, std::move(pixels)))
        return nullptr;
    return image;
}

// Written beside its final name and renamed over it, so a preview is never seen half written.
void keep(const engine::Image& preview, const fs::path& path)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The process id keeps two processes from writing the same partial file, and staying in the
    // target folder keeps the rename within one file system.
    const fs::path partial = path.parent_path() / (".partial-" + std::to_string(::getpid()) + ".jpg");
    if (!preview.saveToFile(partial.string(), false)) {
        fs::remove(partial, error);
        engine::log("PhotoLibrary: the preview %s could not be kept", path.c_str());
        return;
    }
    fs::rename(partial, path, error);
    if (error) {
        fs::remove(partial, error);
        engine::log("PhotoLibrary: the preview %s could not be kept", path.c_str());
    }
}

} // namespace

std::vector<std::string> PhotoLibrary::list() const
{
    std::error_code error;
    fs::directory_iterator entries(_folder, error);
    if (error) {
        if (error != std::errc::no_such_file_or_directory)
            engine::log("PhotoLibrary: cannot read the folder %s: %s", _folder.c_str(), error.message().c_str());
        return {};
    }
    std::vector<std::pair<int64_t, std::string>> photos;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The name is tested first, so a hidden or foreign entry needs no further query; a failed
        // query counts as not a file.
        if (isPhotoName(name) && entry.is_regular_file(error))
            photos.emplace_back(takenAt(entry), entry.path().string());
    }
    // Newest first; the name decides between photos of the same millisecond, so the order never wavers.
    std::sort(photos.begin(), photos.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<std::string> paths;
    paths.reserve(photos.size());
    for (auto& photo : photos)
        paths.push_back(std::move(photo.second));
    return paths;
}

std::string PhotoLibrary::previewPath(const std::string& photo) const
{
    // The whole file name stays in front, so a.jpg and a.png get separate previews, a.jpg.jpg and
    // a.png.jpg.
    return (fs::path(_folder) / kPreviewFolder / (fs::path(photo).filename().string() + ".jpg")).string();
}

engine::Image* PhotoLibrary::loadPreview(const std::string& photo) const
{
    const std::string kept = previewPath(photo);
    if (isFresh(kept, photo)) {
        engine::Image* preview = engine::Image::create();
        if (preview && preview->initWithFile(kept))
            return preview;
        // A damaged preview is made again below.
    }
    engine::Image* full = engine::Image::create();
    if (!full || !full->initWithFile(photo)) {
        engine::log("PhotoLibrary: skipped %s: not a picture that can be read", photo.c_str());
        return nullptr;
    }
    engine::Image* preview = shrunk(*full, kPreviewSide);
    if (preview)
        keep(*preview, kept);
    return preview;
}

bool PhotoLibrary::remove(const std::string& photo) const
{
    std::error_code error;
    // A preview that was never made is no failure, so this result is not looked at.
    fs::remove(previewPath(photo), error);
    // remove returns false without an error when the file is already gone, which counts as
    // success.
    if (!fs::remove(photo, error) && error) {
        engine::log("PhotoLibrary: cannot remove %s: %s", photo.c_str(), error.message().c_str());
        return false;
    }
    return true;
}
