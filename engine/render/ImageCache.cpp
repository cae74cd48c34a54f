/*
 * Finds pictures through a hash map of iterators into a recency list, so the map, the list and the
 * byte total have to change together.
 */
#include "engine/render/ImageCache.h"

namespace engine {

std::shared_ptr<const Bitmap> ImageCache::Find(const std::string& key) {
    auto it = _map.find(key);
    if (it == _map.end()) return nullptr;
    // Splicing relinks the node without moving it, so the iterator held in the map stays valid.
    if (it->second != _order.begin()) _order.splice(_order.begin(), _order, it->second);
    return it->second->image;
}

void ImageCache::Put(const std::string& key, std::shared_ptr<const Bitmap> image) {
    if (!image) return;
    if (auto it = _map.find(key); it != _map.end()) {
        _bytes -= it->second->image->bytes();
        _order.erase(it->second);
        _map.erase(it);
    }
    _bytes += image->bytes();
    _order.push_front(Entry{key, std::move(image)});
    _map[key] = _order.begin();
    // Keep at least the newest entry, however large.
    while (_bytes > _budget && _order.size() > 1) {
        Entry& last = _order.back();
        _bytes -= last.image->bytes();
        // Erased before pop_back, which destroys the key read here.
        _map.erase(last.key);
        _order.pop_back();
    }
}

void ImageCache::Clear() {
    _order.clear();
    _map.clear();
    _bytes = 0;
}

}  // namespace engine
