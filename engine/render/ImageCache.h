#pragma once
// Pictures made once (shapes, glyph runs, sprites at a size) kept by key, the least recently used
// dropped first once the cache holds more than its byte budget.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Bitmap.h"

namespace engine {

class ImageCache {
public:
    explicit ImageCache(size_t budgetBytes = 64u << 20) : _budget(budgetBytes) {}

    // The cached picture, or null.
    std::shared_ptr<const Bitmap> Find(const std::string& key);
    void Put(const std::string& key, std::shared_ptr<const Bitmap> image);
    template <class Make>
    std::shared_ptr<const Bitmap> GetOrMake(const std::string& key, Make&& make) {
        if (auto found = Find(key)) return found;
        std::shared_ptr<const Bitmap> made = make();
        if (made) Put(key, made);
        return made;
    }
    void Clear();
    size_t Count() const { return _map.size(); }
    size_t Bytes() const { return _bytes; }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Bitmap> image;
    };
    size_t _budget;
    size_t _bytes = 0;
    std::list<Entry> _order;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _map;
};

}  // namespace engine
