#pragma once
#include <string>
#include <vector>

#include "game/ui/UrlOpener.h"

namespace test {

// The browser of the tests: remembers every address it was asked to show.
class UrlRecorder : public Sim::UrlOpener {
public:
    void Show(const std::string& url) override { shown.push_back(url); }
    std::vector<std::string> shown;
};

}  // namespace test
