#pragma once

#include <string>
#include <vector>

namespace engine {
class Image;
}

// The photos kept in one album folder, as the gallery shows them: newest first, each with a smaller
// copy made once and kept in a hidden folder beside them, so that showing a photo again never decodes
// the full picture.
class PhotoLibrary {
public:
    // Beside the photos; hidden, so the listing (and the desktop's own galleries) pass over it.
    static constexpr const char* kPreviewFolder = ".previews";
    // The longest side of a preview: sharp when shown large on a tall phone, a fraction of a photo's pixels.
    static constexpr int kPreviewSide = 1024;

    explicit PhotoLibrary(std::string folder) : _folder(std::move(folder)) {}

    const std::string& folder() const { return _folder; }

    // The photos (.jpg, .jpeg, .png files not starting with '.'), newest first: by the milliseconds the
    // album names its photos by, else by the time the file was last written. Empty when the folder is
    // missing or cannot be read (logged).
    std::vector<std::string> list() const;
    // The photo's preview under deferred release: the kept one while it is newer than the photo, else
    // one made now and kept (a preview that cannot be written is logged and still given). Null when
    // the photo cannot be read, logged with its path.
    engine::Image* loadPreview(const std::string& photo) const;
    // Removes the photo and its preview; false (logged) when the photo is still there.
    bool remove(const std::string& photo) const;

    // Where the preview of `photo` is kept.
    std::string previewPath(const std::string& photo) const;

private:
    std::string _folder;
};
