#pragma once

#include <map>
#include <string>

namespace engine {

class FileUtils;
class Image;
class Texture2D;

// Textures by the full path of their picture file, loaded once and shared.
class TextureCache {
public:
    // The current runtime's, for the game's framework (Runtime.h).
    static TextureCache* getInstance();

    // Pictures are found through `files`.
    explicit TextureCache(const FileUtils& files) : _files(files) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Resolves `path` through the file search paths; null (logged) when the file is missing
    // or not a picture. The cache keeps the texture; retain it to hold it beyond the cache.
    Texture2D* addImage(const std::string& path);
    // A texture of `image` kept under `key` (a texture already under that key wins).
    Texture2D* addImage(Image* image, const std::string& key);
    // The texture under a path or key, without loading.
    Texture2D* getTextureForKey(const std::string& pathOrKey) const;
    // The key a cached texture is kept under (the full path of its picture file), or empty.
    std::string getKeyForTexture(const Texture2D* texture) const;
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& pathOrKey);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    std::string keyFor(const std::string& pathOrKey) const;

    const FileUtils& _files;
    std::map<std::string, Texture2D*> _textures;
};

} // namespace engine
