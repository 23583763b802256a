#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Declaration.h"
#include "engine/scene/Template.h"

namespace engine {
class Host;
}

namespace Sim {

// Short lines on screen that say what an action did ("Saved", "The bag is full"). Each line
// is an object made from lineTemplate under the feed's object (a StackLayout lines them up),
// stays `seconds` of play (paused or not) and fades over its last second; the oldest goes
// first when more than maximumLines are up.
class MessageFeed : public engine::Component {
    HOMESTEAD_COMPONENT(MessageFeed)
public:
    static void Declare(engine::Declaration<MessageFeed>& d);

    engine::TemplateRef lineTemplate;  // carries a UiText
    float seconds = 3;
    int maximumLines = 4;

    void Show(std::string_view text);
    void OnFrame() override;

private:
    struct Line {
        engine::ObjectRef object;
        std::string text;
        float age = 0;
    };
    std::vector<Line> _lines;
};

// An item's name as a message says it: "an apple", "a shovel"; with the definite article
// "the axe".
std::string ItemPhrase(std::string_view name, bool definite = false);

// Shows text in the scene's message feed, and logs it, so runs without a screen show it too.
void ShowMessage(engine::Host& host, std::string_view text);

}  // namespace Sim
