/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and writes it in
 * one call. The clip is checked before the file is opened, so a rejected clip leaves an existing
 * file untouched.
 */
#include "content/audio/wav_writer.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// WAV is little-endian whatever the machine.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 0x11223344 is stored as 44 33 22 11.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const SoundClip& clip, const std::string& path) {
    // Also keeps the division by channels below from meeting zero.
    if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate < 1 || clip.sampleRate > 384000) return false;
    // The RIFF sizes are 32 bits.
    if (clip.samples.size() > (0xFFFFFFFFull - 44) / 2) return false;
    const uint32_t channels = static_cast<uint32_t>(clip.channels);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    // Integer division drops the partial frame: 7 stereo samples give 3 frames, 12 data bytes.
    const size_t frames = clip.samples.size() / channels;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);

    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, channels);
    PutU32(bytes, rate);
    PutU32(bytes, rate * channels * 2);
    PutU16(bytes, channels * 2);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (size_t i = 0; i < frames * channels; ++i) PutU16(bytes, static_cast<uint16_t>(clip.samples[i]));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
