/*
 * Writes sound files into a temporary folder and checks what SoundLibrary makes of them. Good WAV
 * files of differing rates and channel counts must come out with the right length, and bad ones
 * must give no clip and a single log line. The fixture collects log lines through a listener, so a
 * test can count what a call to Find reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "support/TestHost.h"

namespace {

// Appends the low bytes of v, lowest first, as WAV requires: Put(s, 16, 4) adds 10 00 00 00 in
// hex.
void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV file of a sine, at any rate and channel count.
std::string Wav(int rate, int channels, double seconds) {
    const auto frames = std::uint32_t(rate * seconds);
    std::string data;
    // Each channel gets the same sample. The cast to unsigned keeps the bit pattern of negative
    // values.
    for (std::uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) Put(data, std::uint16_t(std::int16_t(8000 * std::sin(i * 0.05))), 2);
    std::string s = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    Put(s, 36 + std::uint32_t(data.size()), 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);
    Put(s, std::uint32_t(channels), 2);
    Put(s, std::uint32_t(rate), 4);
    // Bytes per second, then bytes per frame: 22050 Hz stereo gives 88200 and 4.
    Put(s, std::uint32_t(rate * channels * 2), 4);
    Put(s, std::uint32_t(channels * 2), 2);
    Put(s, 16, 2);
    s += "data";
    Put(s, std::uint32_t(data.size()), 4);
    return s + data;
}

class SoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _log.SetEchoToStderr(false);
        _log.AddListener([this](std::string_view line) { lines.emplace_back(line); });
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
    }
    test::TempDir dir;
    engine::Log _log;
    std::vector<std::string> lines;
    // Declared last because it is built from dir and _log. It exists before the tests write their
    // files, so Find has to look for them when asked.
    engine::SoundLibrary library{dir.Path(), _log};
};

TEST_F(SoundLibraryTest, ConvertsAnyRateAndLayoutToMonoAtTheMixersRate) {
    Write("stereo22k.wav", Wav(22050, 2, 0.5));
    Write("mono48k.wav", Wav(48000, 1, 0.5));
    for (const char* name : {"stereo22k", "mono48k"}) {
        const engine::SoundClip* clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // Samples of two channels taken for one would double the length, and an ignored rate would
        // stretch or shrink it.
        EXPECT_NEAR(clip->Seconds(), 0.5, 0.01) << name;
    }
    // A second request gives the same clip object, not a newly loaded one.
    EXPECT_EQ(library.Find("mono48k"), library.Find("mono48k"));
    EXPECT_TRUE(lines.empty());
}

// Each fault gives one line naming the sound, the first time only, and plays nothing.
TEST_F(SoundLibraryTest, BadSoundsAreNamedOnceAndPlayNothing) {
    // The length is passed because the text contains zero bytes, which would otherwise end the
    // string early.
    Write("damaged.wav", std::string("RIFF\x10\0\0\0WAVEfmt garbage that is no header", 41));
    // Zero seconds gives a correct header with an empty data chunk.
    Write("empty.wav", Wav(22050, 1, 0));
    Write("damagedOgg.ogg", std::string("OggS\0\2 a page header that goes nowhere", 38));
    {
        std::ofstream huge(dir.Path() / "huge.wav", std::ios::binary);
        huge << Wav(22050, 1, 0.01);
    }
    // The block above has closed the stream, so the file is complete before it is stretched to one
    // byte over the limit.
    std::filesystem::resize_file(dir.Path() / "huge.wav", engine::SoundClip::kMaxFileBytes + 1);
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case c : {Case{"missing", "missing"}, Case{"damaged", "not a readable WAV"},
                         Case{"damagedOgg", "not a readable Ogg Vorbis"},
                         Case{"empty", "no samples"}, Case{"huge", "too large"}, Case{"../escape", "not a sound name"}}) {
        lines.clear();
        // Asked twice on purpose: the second failure must add no line.
        EXPECT_EQ(library.Find(c.name), nullptr) << c.name;
        EXPECT_EQ(library.Find(c.name), nullptr) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

}  // namespace
