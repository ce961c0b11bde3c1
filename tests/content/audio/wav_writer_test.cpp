/*
 * Writes clips to disk and reads the bytes back to check the WAV header and samples by their
 * offsets. The fixture gives each test its own temporary folder, created before it and removed
 * after it. Layout is checked byte by byte: a 44-byte header, then little-endian 16-bit samples.
 * The other tests cover clips that are empty, incomplete or without a format, and paths that
 * cannot be opened.
 */
#include "content/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/pcm.h"

namespace {

class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so tests run side by side as separate processes do not
        // delete each other's files.
        folder_ = std::filesystem::temp_directory_path() / (std::string("quorvane-wav-") + info->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::vector<uint8_t> Read(const std::string& path) {
        // Binary mode keeps line-ending bytes as they are on Windows. A file that cannot be opened
        // reads as empty, so the tests assert the size before they index into it.
        std::ifstream file(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
    }
    static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
        // The top byte is widened first: as a plain int, a value of 0x80 or more shifted by 24
        // would not fit.
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    }
    static uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
    // Turns the 16 raw bits into a signed value, so 0x8000 reads as -32768.
    static int16_t S16(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(U16(b, at)); }

    std::filesystem::path folder_;
};

TEST_F(WavWriterTest, WritesAStereoPcmFileThatReadsBack) {
    SoundClip clip;
    clip.name = "t";
    clip.sampleRate = 44100;
    clip.channels = 2;
    // From the synthesiser's float, the way a clip is made.
    clip.samples = PcmFromFloats({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, std::nanf(""), -3.0f});
    const std::string path = (folder_ / "t.wav").string();
    ASSERT_TRUE(WriteWav(clip, path));
    const std::vector<uint8_t> b = Read(path);
    ASSERT_EQ(b.size(), 44u + 16u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first eight bytes: 60 in the file, 52 here.
    EXPECT_EQ(U32(b, 4), 36u + 16u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);       // PCM
    EXPECT_EQ(U16(b, 22), 2);       // channels
    EXPECT_EQ(U32(b, 24), 44100u);
    // Bytes a second: 44100 frames of two 16-bit samples, four bytes each.
    EXPECT_EQ(U32(b, 28), 44100u * 4u);
    EXPECT_EQ(U16(b, 32), 4);       // bytes a frame
    EXPECT_EQ(U16(b, 34), 16);      // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 16u);
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, 0, -32767};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
}

TEST_F(WavWriterTest, WritesTheSamplesAsTheyStandUpToTheExtremes) {
    SoundClip clip;
    // -32768 cannot come from the float conversion tested above, but a clip may hold it and it
    // must be written unchanged.
    clip.samples = {-32768, 32767, 1, -1, 256, -256};
    const std::string path = (folder_ / "extremes.wav").string();
    ASSERT_TRUE(WriteWav(clip, path));
    const std::vector<uint8_t> b = Read(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    for (size_t i = 0; i < clip.samples.size(); ++i) EXPECT_EQ(S16(b, 44 + 2 * i), clip.samples[i]) << i;
    EXPECT_EQ(b[44], 0x00);  // little-endian whatever the machine
    EXPECT_EQ(b[45], 0x80);
}

TEST_F(WavWriterTest, EmptyClipIsAValidEmptyFile) {
    SoundClip clip;
    const std::string path = (folder_ / "empty.wav").string();
    ASSERT_TRUE(WriteWav(clip, path));
    const std::vector<uint8_t> b = Read(path);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(U32(b, 40), 0u);
    // A default clip is mono, which is why no format has to be set here.
    EXPECT_EQ(U16(b, 22), 1);
}

TEST_F(WavWriterTest, RefusesClipsWithoutAFormatAndPathsItCannotWrite) {
    SoundClip clip;
    clip.samples = {3277};
    clip.channels = 0;
    EXPECT_FALSE(WriteWav(clip, (folder_ / "a.wav").string()));
    clip.channels = 1;
    clip.sampleRate = 0;
    EXPECT_FALSE(WriteWav(clip, (folder_ / "b.wav").string()));
    // The format is checked before the file is opened, so a refused clip leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a.wav"));
    clip.sampleRate = 44100;
    // The writer does not create missing folders. The format is valid again by now, so the path
    // alone makes these two fail.
    EXPECT_FALSE(WriteWav(clip, (folder_ / "no-such-folder" / "c.wav").string()));
    EXPECT_FALSE(WriteWav(clip, ""));
}

TEST_F(WavWriterTest, DropsAnIncompleteLastFrame) {
    SoundClip clip;
    clip.channels = 2;
    clip.samples = {3277, 6553, 9830};
    const std::string path = (folder_ / "odd.wav").string();
    ASSERT_TRUE(WriteWav(clip, path));
    // Three samples in stereo are one frame and a half. The whole frame is kept, two samples of
    // two bytes, and the header counts just those four.
    EXPECT_EQ(U32(Read(path), 40), 4u);
}

}  // namespace
