#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TestHost.h"

namespace test {

// A WAV file the game mixed, read back as floats per channel.
struct Mix {
    int rate = 0;
    std::vector<float> left, right;

    std::size_t At(double seconds) const { return std::min(left.size(), std::size_t(seconds * rate)); }
    float Peak(double from, double to) const;
    float Rms(const std::vector<float>& channel, double from, double to) const;
    // Times at which sound reaches threshold after at least 30 ms under a quarter of it.
    std::vector<double> Onsets(double from, double to, float threshold) const;
    // Sign changes per second of the left channel: high for hiss, low for thumps.
    double CrossingsPerSecond(double from, double to) const;
};

// Reads a WAV file written by the game's WAV output (16-bit stereo).
Mix ReadMix(const std::filesystem::path& wav);

// Runs the headless game with --audio-out on scenes of its own (beside the shipped templates,
// animations and sounds) and reads the file back.
class AudioRun {
public:
    AudioRun();
    void Scene(const std::string& name, const std::string& json);
    std::filesystem::path ScenePath(const std::string& name) const { return _assets / "scenes" / (name + ".json"); }
    // Stores a volume (0 to 1) in the run's settings before it starts.
    void Volume(const std::string& key, float value);
    Mix Run(const std::string& scene, double seconds, const std::string& inputScript = {});

private:
    TempDir _dir;
    std::filesystem::path _assets, _data;
    int _runs = 0;
};

}  // namespace test
