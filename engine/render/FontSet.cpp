/*
 * Finds the text and emoji fonts on disk, opens them through SDL_ttf, and measures and draws
 * strings with them. Text fonts are opened on demand by Text and cached by size and weight, and
 * the text methods go through it. The emoji font is opened once at a fixed size, and its
 * measurements are scaled to the size asked for. Without an emoji font the emoji measurements fall
 * back to the regular text face; without a text font, measurements are zero and rendering gives
 * null.
 */
#include "engine/render/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Candidates are tried in order, so earlier places win; an empty result means none was found. The
// error_code overload makes an unreadable path count as missing instead of throwing.
std::string FirstExisting(const std::vector<std::string>& candidates) {
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) {
        if (!out.empty()) out += ", ";
        out += s;
    }
    return out;
}

// Puts the game's own Fonts folder ahead of the system ones, so a bundled font is preferred. An
// empty assetsDir is left out, as it would otherwise point at /Fonts in the file system root.
std::vector<std::string> Places(const std::string& assetsDir, const std::string& file,
                                const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    if (!assetsDir.empty()) out.push_back(assetsDir + "/Fonts/" + file);
    for (const auto& f : folders) out.push_back(f + "/" + file);
    return out;
}

}  // namespace

FontPaths FontPaths::Defaults(const std::string& assetsDir) {
    const std::vector<std::string> dejavu = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                             "/usr/share/fonts/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
                                             "/usr/local/share/fonts"};
    const std::vector<std::string> noto = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto",
                                           "/usr/share/fonts/google-noto-emoji", "/usr/share/fonts/noto-emoji",
                                           "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    FontPaths p;
    p.regular = Places(assetsDir, "DejaVuSans.ttf", dejavu);
    p.bold = Places(assetsDir, "DejaVuSans-Bold.ttf", dejavu);
    p.emoji = Places(assetsDir, "NotoColorEmoji.ttf", noto);
    return p;
}

FontSet::FontSet(const FontPaths& paths) {
    if (TTF_Init() != 0) {
        Log::Error("FontSet -> FontSet -> the font library did not start: {0}", TTF_GetError());
        return;
    }
    // Set before the first Text call below, which returns null while this is false.
    _ttfReady = true;
    _regularPath = FirstExisting(paths.regular);
    // Opening at 32 px proves that the file is a usable font, not just present, and leaves that
    // size in the cache.
    if (_regularPath.empty() || !Text(32, false)) {
        Log::Error("FontSet -> FontSet -> no text font found (tried: {0}); texts draw as nothing",
                   Joined(paths.regular));
        // An empty path makes Text answer null at once from here on, so a broken font is not tried
        // again for every size.
        _regularPath.clear();
    }
    _boldPath = FirstExisting(paths.bold);
    if (_boldPath.empty() && HasText())
        Log::Warning("FontSet -> FontSet -> no bold font found (tried: {0}); bold is made from the regular face",
                     Joined(paths.bold));
    const std::string emojiPath = FirstExisting(paths.emoji);
    if (!emojiPath.empty()) _emoji = TTF_OpenFont(emojiPath.c_str(), kEmojiPixels);
    if (!_emoji)
        Log::Error("FontSet -> FontSet -> no emoji font found (tried: {0}); emoji draw as text",
                   Joined(paths.emoji));
}

// Fonts are closed before TTF_Quit, since closing one needs the library still running. TTF_Quit
// pairs with a successful TTF_Init only.
FontSet::~FontSet() {
    for (auto& [key, font] : _text)
        if (font) TTF_CloseFont(font);
    if (_emoji) TTF_CloseFont(_emoji);
    if (_ttfReady) TTF_Quit();
}

// The set owns the returned font. A later call for an uncached size may close it when the cache is
// full, so use the pointer before asking for another font and do not store it.
TTF_Font* FontSet::Text(int px, bool bold) {
    if (!_ttfReady || _regularPath.empty()) return nullptr;
    px = std::clamp(px, 1, kMaxPixels);
    // Size and weight share one number: 20 px regular is 40 and 20 px bold is 41, so no two
    // combinations collide.
    const int key = px * 2 + (bold ? 1 : 0);
    if (auto it = _text.find(key); it != _text.end()) return it->second;
    // Animated sizes could open fonts without end; start over past a sane number.
    if (_text.size() >= 96) {
        for (auto& [k, f] : _text)
            if (f) TTF_CloseFont(f);
        _text.clear();
    }
    // Without a bold file the regular face is opened and SDL_ttf thickens it. This needs a
    // separate font object, because the style is set on the font itself and would otherwise change
    // regular text too.
    const bool ownBold = bold && !_boldPath.empty();
    TTF_Font* font = TTF_OpenFont(ownBold ? _boldPath.c_str() : _regularPath.c_str(), px);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    } else {
        Log::Error("FontSet -> Text -> cannot open '{0}' at {1} px: {2}", ownBold ? _boldPath : _regularPath, px,
                   TTF_GetError());
    }
    // A failed open is stored as null as well, so it is logged once and not retried until the
    // cache is emptied.
    _text[key] = font;
    return font;
}

FontMetrics FontSet::TextMetrics(int px, bool bold) {
    TTF_Font* f = Text(px, bold);
    if (!f) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is flipped to
    // make it a positive distance.
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

FontMetrics FontSet::EmojiMetrics(int px) {
    if (!_emoji) return TextMetrics(px, false);
    // Metrics are taken at kEmojiPixels and multiplied by this ratio, so half that size gives half
    // the ascent, descent and line skip.
    const float s = static_cast<float>(px) / kEmojiPixels;
    return {TTF_FontAscent(_emoji) * s, -TTF_FontDescent(_emoji) * s, TTF_FontLineSkip(_emoji) * s};
}

float FontSet::TextWidth(const std::string& utf8, int px, bool bold) {
    TTF_Font* f = Text(px, bold);
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    // The string is measured whole, so kerning between its letters counts; adding up the widths of
    // its pieces may give another result.
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float FontSet::EmojiWidth(const std::string& utf8, int px) {
    if (!_emoji) return TextWidth(utf8, px, false);
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(_emoji, utf8.c_str(), &w, &h) != 0) return 0;
    // Measured at the font's fixed size, then scaled by the size clamped to the same range Text
    // uses.
    return static_cast<float>(w) * static_cast<float>(std::clamp(px, 1, kMaxPixels)) / kEmojiPixels;
}

bool FontSet::TextHas(uint32_t cp) {
    // Asks the regular face alone, at the size the constructor already opened; which characters a
    // face holds does not depend on its size.
    TTF_Font* f = Text(32, false);
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

bool FontSet::EmojiHas(uint32_t cp) { return _emoji && TTF_GlyphIsProvided32(_emoji, cp) != 0; }

std::shared_ptr<Bitmap> FontSet::RenderText(const std::string& utf8, int px, bool bold) {
    TTF_Font* f = Text(px, bold);
    if (!f || utf8.empty()) return nullptr;
    // Drawn in opaque white, so after premultiplying all four channels hold the glyph's coverage
    // and a tint can simply be multiplied in.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    auto image = Bitmap::FromSurface(s);
    SDL_FreeSurface(s);
    return image;
}

// Takes no size: the picture comes out at kEmojiPixels and must be resized to match what
// EmojiWidth reports. Unlike the measurements it does not fall back to the text face, but returns
// null without an emoji font.
std::shared_ptr<Bitmap> FontSet::RenderEmoji(const std::string& utf8) {
    if (!_emoji || utf8.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(_emoji, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // FromSurface copies the pixels, so the surface is freed here and the image lives on by
    // itself.
    auto image = Bitmap::FromSurface(s);
    SDL_FreeSurface(s);
    return image;
}

}  // namespace engine
