/*
 * Works out a sound file's channels, rate and frame count from its headers, without decoding any
 * audio. AudioFileInfo::Read opens the file, measures it and picks ReadWav or ReadOgg by the first
 * four bytes. Both readers go through ReadAt with absolute offsets, so where one read leaves the
 * stream does not matter to the next. A WAV length comes from the data chunk's size or the fact
 * chunk, an Ogg length from a granule position near the end of the file. Each failure sets the
 * error text and returns an empty optional.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Both formats store numbers low byte first, so the value is built byte by byte and does not
// depend on the host's byte order or on alignment: 44 AC gives 0xAC44 = 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// The clear comes first because an earlier short read leaves the stream in a failed state, in
// which the seek would do nothing. Comparing gcount with the size turns a partial read into a
// failure.
bool ReadAt(std::ifstream& in, uint64_t offset, uint8_t* out, size_t size) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == size;
}

std::optional<AudioFileInfo> ReadWav(std::ifstream& in, uint64_t fileSize, std::string& error) {
    uint8_t head[12];
    // The RIFF size at offset 4 is not used; the measured file size bounds the chunk walk instead.
    if (!ReadAt(in, 0, head, sizeof head) || std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    bool haveFmt = false, haveData = false;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    uint64_t dataSize = 0;
    int64_t factFrames = -1;
    uint64_t pos = 12;
    // Chunks may come in varying order, so the walk goes on past 'data' to look for a 'fact'
    // chunk, and stops early once all three are known.
    while (pos + 8 <= fileSize && !(haveFmt && haveData && factFrames >= 0)) {
        uint8_t ch[8];
        if (!ReadAt(in, pos, ch, sizeof ch)) break;
        // Held in 64 bits, so that adding a size near 4 GiB to a file offset cannot wrap round and
        // send the walk backwards.
        const uint64_t size = U32(ch + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            uint8_t f[16];
            if (size < 16 || !ReadAt(in, body, f, sizeof f)) {
                error = "truncated 'fmt ' chunk";
                return std::nullopt;
            }
            formatTag = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (formatTag == 0xFFFE && size >= 40) {  // extensible: the real tag opens the sub-format
                uint8_t sub[2];
                if (ReadAt(in, body + 24, sub, 2)) formatTag = U16(sub);
            }
            haveFmt = true;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            // Streamed writers leave the size open (0 or all ones): the data runs to the end of the file.
            dataSize = size;
            // With the body at 44 in a file of 1044 bytes, a size of 0 or 0xFFFFFFFF becomes 1000.
            // The same clamp covers a file cut short in the middle of its data.
            if (dataSize == 0 || body + dataSize > fileSize) dataSize = fileSize > body ? fileSize - body : 0;
            haveData = true;
        } else if (std::memcmp(ch, "fact", 4) == 0 && size >= 4) {
            uint8_t f[4];
            if (ReadAt(in, body, f, 4)) factFrames = U32(f);
        }
        // Chunks start on even offsets, and the pad byte is not counted in the size: a chunk at 12
        // with size 5 has its body at 20 and the next chunk at 26.
        pos = body + size + (size & 1);
    }
    if (!haveFmt) {
        error = "no 'fmt ' chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no 'data' chunk";
        return std::nullopt;
    }
    // A zero block size has to be refused here, since the frame count below divides by it.
    if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > static_cast<uint32_t>(kMaxFrequency) ||
        blockAlign == 0) {
        error = "bad format: channels = " + std::to_string(channels) + ", rate = " + std::to_string(rate) +
                ", block = " + std::to_string(blockAlign);
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = "wav";
    info.channels = channels;
    info.frequency = static_cast<int>(rate);
    // Tags 1 (PCM) and 3 (float) have a fixed number of bytes per frame, so the data size gives
    // the length. For other tags the byte count says nothing about frames and the 'fact' count is
    // needed.
    const bool linear = formatTag == 1 || formatTag == 3;
    if (linear) {
        if (bits == 0 || bits % 8 != 0 || blockAlign != channels * (bits / 8)) {
            error = "bad sample layout: bits = " + std::to_string(bits) + ", block = " + std::to_string(blockAlign);
            return std::nullopt;
        }
        // 16-bit stereo has a block of 4 bytes, so 176400 bytes make 44100 frames. A partial frame
        // at the end is dropped by the division.
        info.frames = static_cast<int64_t>(dataSize / blockAlign);
    } else if (factFrames >= 0) {
        info.frames = factFrames;
    } else {
        error = "compressed format " + std::to_string(formatTag) + " without a 'fact' chunk";
        return std::nullopt;
    }
    return info;
}

// An Ogg page header: "OggS", version, type, granule (8), serial (4), sequence (4), crc (4), segments.
constexpr size_t kPageHeader = 27;

std::optional<AudioFileInfo> ReadOgg(std::ifstream& in, uint64_t fileSize, std::string& error) {
    // The segment count is a single byte, so 255 more bytes hold the largest possible segment
    // table.
    std::array<uint8_t, kPageHeader + 255> page{};
    if (!ReadAt(in, 0, page.data(), kPageHeader)) {
        error = "truncated Ogg page";
        return std::nullopt;
    }
    // Kept to recognise this stream's own pages in the backward search.
    const uint32_t serial = U32(page.data() + 14);
    const size_t segments = page[26];
    if (!ReadAt(in, kPageHeader, page.data() + kPageHeader, segments)) {
        error = "truncated Ogg page";
        return std::nullopt;
    }
    // The identification header: 0x01 "vorbis", version (4), channels (1), rate (4).
    uint8_t id[16];
    // The first packet begins right after the segment table, whose length varies with the segment
    // count.
    if (!ReadAt(in, kPageHeader + segments, id, sizeof id)) {
        error = "truncated Vorbis header";
        return std::nullopt;
    }
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const int channels = id[11];
    const uint32_t rate = U32(id + 12);
    if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > static_cast<uint32_t>(kMaxFrequency)) {
        error = "bad Vorbis format: channels = " + std::to_string(channels) + ", rate = " + std::to_string(rate);
        return std::nullopt;
    }
    // The length is the granule position of the stream's last page: search backwards from the end.
    const uint64_t tailSize = std::min<uint64_t>(fileSize, 256 * 1024);
    std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
    if (!ReadAt(in, fileSize - tailSize, tail.data(), tail.size())) {
        error = "cannot read the end of the stream";
        return std::nullopt;
    }
    int64_t frames = -1;
    // The index is lowered before the body runs, so a tail of 100 bytes starts at 74 and tests 73
    // first, the last place where a 27-byte header fits. A tail shorter than a header skips the
    // loop.
    for (size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
        const uint8_t* p = tail.data() + i;
        // The four letters can also turn up inside packet data, so the version byte and the serial
        // must match as well before the granule is believed.
        if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || U32(p + 14) != serial) continue;
        const uint64_t granule = U64(p + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        frames = static_cast<int64_t>(granule);
        break;
    }
    // Also reached when the granule has its top bit set, as it turns negative in the signed type.
    if (frames < 0) {
        error = "no final Ogg page";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = "ogg";
    info.channels = channels;
    info.frequency = static_cast<int>(rate);
    info.frames = frames;
    return info;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    // A failed tellg gives -1, which becomes size 0 and is reported as too short below.
    const uint64_t fileSize = end > 0 ? static_cast<uint64_t>(end) : 0;
    uint8_t magic[4];
    if (fileSize < 12 || !ReadAt(in, 0, magic, 4)) {
        error = "file too short";
        return std::nullopt;
    }
    if (std::memcmp(magic, "RIFF", 4) == 0) return ReadWav(in, fileSize, error);
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, fileSize, error);
    error = "unknown sound format";
    return std::nullopt;
}

}  // namespace engine
