/*
 * Gives the tests control over both ends of the audio code: the device it speaks to and the files
 * it reads. The back-end plays nothing and writes each order into a Record owned by the test. The
 * file makers build WAV and Ogg images in memory as byte strings, through the Put functions, and
 * WriteFile stores them. Tests may cut or join the strings first to get broken files.
 */
#pragma once
// Helpers for the audio tests: a back-end that records what the engine tells it, and a writer of
// small sound files.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"

namespace audio_test {

class RecordingBackend final : public engine::IAudioBackend {
public:
    struct Voice {
        std::string clip;
        engine::VoiceStart start;
        float volume = 0;
        bool paused = false;
        bool stopped = false;
    };
    // Shared with the test, which keeps reading after the audio system took the back-end.
    struct Record {
        // Ordered by id, and ids only go up, so the last entry is the newest voice. Stopped voices
        // stay in, which lets a test see what was replaced.
        std::map<int, Voice> voices;
        // A paused voice counts as live; only a stopped one does not.
        int Live() const {
            int n = 0;
            for (auto& [id, v] : voices) n += v.stopped ? 0 : 1;
            return n;
        }
        const Voice* Last() const { return voices.empty() ? nullptr : &voices.rbegin()->second; }
    };
    // Keeps a reference, so the record must outlive the back-end.
    explicit RecordingBackend(Record& record) : _r(record) {}

    std::string Name() const override { return "recording"; }
    bool Open(std::string&) override { return true; }
    // Answers any name with a silent-running 1 s mono clip and opens no file.
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name, const std::string&, std::string&) override {
        return engine::AudioClip::Create(name, 44100, 1, 44100);
    }
    int StartVoice(const engine::AudioClip& clip, const engine::VoiceStart& start) override {
        const int id = _next++;
        // start keeps the values the voice began with, while volume, paused and stopped follow
        // later orders.
        _r.voices[id] = Voice{clip.name(), start, start.volume, start.paused, false};
        return id;
    }
    void StopVoice(int voice) override { _r.voices[voice].stopped = true; }
    void SetVoiceVolume(int voice, float volume) override { _r.voices[voice].volume = volume; }
    void SetVoicePaused(int voice, bool paused) override { _r.voices[voice].paused = paused; }

private:
    Record& _r;
    int _next = 1;
};

// Low byte first, as WAV and Ogg require, whatever the machine's own order: 0x1234 becomes 34 12.
inline void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
inline void Put64(std::string& s, uint64_t v) {
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}

struct WavSpec {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint32_t frames = 4410;
    bool junkBefore = false;    // an odd-sized chunk before "fmt " (padded to even)
    bool openDataSize = false;  // a streamed file: data size left as 0
};

// A RIFF/WAVE image with a silent "data" chunk.
inline std::string MakeWav(const WavSpec& w) {
    const uint16_t block = static_cast<uint16_t>(w.channels * (w.bits / 8));
    const uint32_t dataBytes = w.frames * block;
    std::string body = "WAVE";
    if (w.junkBefore) {
        body += "LIST";
        // The size says 3 while 4 bytes follow: RIFF pads odd chunks to even and leaves the pad
        // out of the size.
        Put32(body, 3);
        body += std::string("abc") + '\0';
    }
    body += "fmt ";
    Put32(body, 16);
    Put16(body, w.formatTag);
    Put16(body, w.channels);
    Put32(body, w.rate);
    Put32(body, w.rate * block);
    Put16(body, block);
    Put16(body, w.bits);
    body += "data";
    // The samples are written in either case; only the size field changes.
    Put32(body, w.openDataSize ? 0 : dataBytes);
    body += std::string(dataBytes, '\0');
    std::string file = "RIFF";
    // Counted from "WAVE" on, so without "RIFF" and the size field itself.
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// One Ogg page carrying `payload` (checksum left zero: only the headers are read).
inline std::string MakeOggPage(uint64_t granule, uint32_t serial, const std::string& payload, uint8_t type = 0) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(type);
    Put64(p, granule);
    Put32(p, serial);
    Put32(p, 0);
    Put32(p, 0);
    p += static_cast<char>(1);
    // The payload is one segment with a one-byte length, so it must stay below 255 bytes; in Ogg,
    // 255 means the packet goes on.
    p += static_cast<char>(payload.size());
    return p + payload;
}

// The channel count sits at byte 11 and the rate at bytes 12 to 15, after the packet type,
// "vorbis" and a version of 0.
inline std::string VorbisId(uint8_t channels, uint32_t rate) {
    std::string id;
    id += '\x01';
    id += "vorbis";
    Put32(id, 0);
    id += static_cast<char>(channels);
    Put32(id, rate);
    Put32(id, 0);
    Put32(id, 0);
    Put32(id, 0);
    id += '\x01';
    return id;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line-end bytes as they are. The temporary stream closes at the end of the
    // statement, so the file is complete before a test loads it. The folder must already exist.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace audio_test
