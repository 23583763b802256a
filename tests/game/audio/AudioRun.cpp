/*
 * Plays a scene through the headless runner into a WAV file and measures the sound that comes out.
 * A test writes its scenes and volumes first, then calls Run, which hands the prepared directories
 * to the program and returns the samples as a Mix. The data directory is shared by the runs of one
 * AudioRun, so a stored volume also applies to later runs.
 */
#include "game/audio/AudioRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

namespace test {

float Mix::Peak(double from, double to) const {
    float p = 0;
    for (std::size_t i = At(from); i < At(to); ++i) p = std::max({p, std::abs(left[i]), std::abs(right[i])});
    return p;
}

float Mix::Rms(const std::vector<float>& channel, double from, double to) const {
    double sum = 0;
    const std::size_t a = At(from), b = At(to);
    for (std::size_t i = a; i < b; ++i) sum += double(channel[i]) * channel[i];
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
}

// Returns the start times of sounds, counted from the beginning of the mix and exact to one
// window. A sound counts once: the next is accepted only after six windows in a row, 30 ms, below
// a quarter of the threshold. With a threshold of 0.2, a window peaking at 0.1 starts nothing but
// does reset the quiet count.
std::vector<double> Mix::Onsets(double from, double to, float threshold) const {
    const std::size_t window = std::size_t(rate / 200);  // 5 ms
    std::vector<double> onsets;
    int quietWindows = 0;
    bool armed = true;
    for (std::size_t i = At(from); i + window <= At(to); i += window) {
        float p = 0;
        for (std::size_t j = i; j < i + window; ++j) p = std::max({p, std::abs(left[j]), std::abs(right[j])});
        quietWindows = p < threshold / 4 ? quietWindows + 1 : 0;
        armed = armed || quietWindows >= 6;
        if (p >= threshold && armed) {
            onsets.push_back(double(i) / rate);
            armed = false;
        }
    }
    return onsets;
}

// A steady tone crosses zero twice in each period, so 440 Hz gives about 880. Only the left
// channel is read, and to must be greater than from.
double Mix::CrossingsPerSecond(double from, double to) const {
    int crossings = 0;
    for (std::size_t i = At(from) + 1; i < At(to); ++i)
        crossings += (left[i - 1] < 0) != (left[i] < 0) && std::abs(left[i]) > 1e-4f;
    return crossings / (to - from);
}

Mix ReadMix(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    Mix mix;
    if (bytes.size() < 44) {
        ADD_FAILURE() << "no WAV file written";
        return mix;
    }
    // The rate is stored low byte first: 128 and 187 give 128 + 187 * 256 = 48000.
    mix.rate = int(bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24);
    // Reads 16-bit stereo after a 44-byte header and drops an incomplete last frame.
    for (std::size_t i = 44; i + 3 < bytes.size(); i += 4) {
        mix.left.push_back(float(std::int16_t(bytes[i] | bytes[i + 1] << 8)) / 32767.0f);
        mix.right.push_back(float(std::int16_t(bytes[i + 2] | bytes[i + 3] << 8)) / 32767.0f);
    }
    return mix;
}

AudioRun::AudioRun() : _assets(_dir.Path() / "assets"), _data(_dir.Path() / "data") {
    std::filesystem::create_directories(_assets / "scenes");
    std::filesystem::create_directories(_data);
    // The scenes directory stays a real one, because through a link Scene would write into the
    // game's own assets.
    for (const auto& entry : std::filesystem::directory_iterator(HOMESTEAD_ASSETS_DIR))
        if (entry.path().filename() != "scenes")
            std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                      _assets / entry.path().filename());
}

void AudioRun::Scene(const std::string& name, const std::string& json) {
    std::ofstream(ScenePath(name), std::ios::binary) << json;
}

void AudioRun::Volume(const std::string& key, float value) {
    engine::Log log;
    engine::Settings settings(_data / "settings.txt", log);
    engine::AudioVolumes::Write(settings, key.c_str(), value);
    ASSERT_TRUE(settings.Flush());
}

Mix AudioRun::Run(const std::string& scene, double seconds, const std::string& inputScript) {
    // Numbered files keep one run from reading the output of another.
    const std::string run = std::to_string(++_runs);
    const std::filesystem::path wav = _dir.Path() / (run + ".wav");
    std::vector<std::string> args = {"--headless", "--scene", scene, "--seconds", std::to_string(seconds), "--quiet",
                                     "--data-dir", _data.string(), "--assets", _assets.string(),
                                     "--audio-out", wav.string()};
    if (!inputScript.empty()) {
        const std::filesystem::path script = _dir.Path() / (run + ".input.json");
        std::ofstream(script, std::ios::binary) << inputScript;
        args.insert(args.end(), {"--input", script.string()});
    }
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    EXPECT_TRUE(options) << error;
    std::ostringstream out;
    EXPECT_EQ(app::RunHeadless(*options, out), 0) << out.str();

    return ReadMix(wav);
}

}  // namespace test
