#pragma once
// The game's fonts: DejaVu Sans (regular and bold) for Latin and Cyrillic, Noto Color Emoji for
// emoji. Files are found through a list of places; a missing text font logs one error and texts then
// measure and draw as nothing. Works without a window.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontPaths {
    std::vector<std::string> regular;
    std::vector<std::string> bold;
    std::vector<std::string> emoji;
    // The assets folder's Fonts/ first, then the usual system folders.
    static FontPaths Defaults(const std::string& assetsDir);
};

struct FontMetrics {
    float ascent = 0;    // above the baseline
    float descent = 0;   // below the baseline, positive
    float lineSkip = 0;  // baseline to baseline
};

class FontSet {
public:
    // The emoji font has one bitmap size; emoji are drawn from it and scaled to the text size.
    static constexpr int kEmojiPixels = 109;
    static constexpr int kMaxPixels = 512;

    explicit FontSet(const FontPaths& paths);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool HasText() const { return !_regularPath.empty(); }
    bool HasEmoji() const { return _emoji != nullptr; }
    const std::string& RegularPath() const { return _regularPath; }

    FontMetrics TextMetrics(int px, bool bold);
    FontMetrics EmojiMetrics(int px);
    float TextWidth(const std::string& utf8, int px, bool bold);
    float EmojiWidth(const std::string& utf8, int px);
    bool TextHas(uint32_t cp);
    bool EmojiHas(uint32_t cp);

    // White text on transparent, as tall as the font (top at ascent above the baseline). Null when
    // nothing can be drawn.
    std::shared_ptr<Bitmap> RenderText(const std::string& utf8, int px, bool bold);
    // Colour emoji at the font's own bitmap size.
    std::shared_ptr<Bitmap> RenderEmoji(const std::string& utf8);

private:
    TTF_Font* Text(int px, bool bold);

    bool _ttfReady = false;
    std::string _regularPath;
    std::string _boldPath;  // empty: the regular face made bold
    TTF_Font* _emoji = nullptr;
    std::map<int, TTF_Font*> _text;  // px * 2 + bold
};

}  // namespace engine
