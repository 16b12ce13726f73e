/*
 * Keeps a map from key to texture and holds one reference on each texture in it. Loading resolves
 * a path to its full path first, so different spellings of one file share an entry, while textures
 * made from an Image sit under the caller's key as given. Each way of removing an entry gives the
 * cache's reference back.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache::~TextureCache()
{
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& pathOrKey) const
{
    // A key that names no file stands for itself, which is how keys of Image textures pass
    // through.
    std::string fullPath = _files.fullPathForFilename(pathOrKey);
    return fullPath.empty() ? pathOrKey : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string fullPath = _files.fullPathForFilename(path);
    if (fullPath.empty()) {
        log("TextureCache: picture file not found: %s", path.c_str());
        return nullptr;
    }
    if (auto it = _textures.find(fullPath); it != _textures.end())
        return it->second;
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture)
        return nullptr;
    // This is the cache's own reference, matched by the release() in the remove methods.
    texture->retain();
    _textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (auto it = _textures.find(key); it != _textures.end())
        return it->second;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture)
        return nullptr;
    texture->retain();
    _textures.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& pathOrKey) const
{
    // The literal key is tried first, so entries added with an Image are found without a file
    // lookup; a relative path matches on the second try.
    auto it = _textures.find(pathOrKey);
    if (it == _textures.end())
        it = _textures.find(keyFor(pathOrKey));
    return it == _textures.end() ? nullptr : it->second;
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const
{
    for (const auto& [key, cached] : _textures)
        if (cached == texture)
            return key;
    return {};
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means the cache's reference is the last one.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            _textures.erase(it);
            // The erase has invalidated the iterator, so the loop must end here.
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& pathOrKey)
{
    if (Texture2D* texture = getTextureForKey(pathOrKey))
        removeTexture(texture);
}

void TextureCache::removeAllTextures()
{
    for (auto& [key, texture] : _textures)
        texture->release();
    _textures.clear();
}

} // namespace engine
