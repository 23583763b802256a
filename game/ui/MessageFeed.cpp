#include "game/ui/MessageFeed.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Host.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Sim {

namespace {
constexpr float kFadeSeconds = 1;
constexpr float kBackAlpha = 0.7f;
}

void MessageFeed::Declare(engine::Declaration<MessageFeed>& d) {
    d.Field("lineTemplate", &MessageFeed::lineTemplate)
        .Field("seconds", &MessageFeed::seconds)
        .Field("maximumLines", &MessageFeed::maximumLines)
        .State("_lines", [](const MessageFeed& f) {
            engine::Json lines = engine::Json::array();
            for (const Line& l : f._lines) lines.push_back(l.text);
            return lines;
        });
}

void MessageFeed::Show(std::string_view text) {
    engine::GameObject* line = GetHost().Instantiate(lineTemplate, {0, 0, 0}, {1, 0, 0, 0}, &Object());
    if (auto* label = line->GetComponent<engine::UiText>()) label->SetText(std::string(text));
    _lines.push_back({line->Ref(), std::string(text), 0});
    while (int(_lines.size()) > std::max(maximumLines, 1)) {
        if (engine::GameObject* old = _lines.front().object.Get()) GetHost().Destroy(*old);
        _lines.erase(_lines.begin());
    }
}

void MessageFeed::OnFrame() {
    const float dt = GetTime().unscaledDeltaTime;
    for (Line& l : _lines) {
        l.age += dt;
        engine::GameObject* object = l.object.Get();
        if (!object) continue;
        if (l.age >= seconds) {
            GetHost().Destroy(*object);
            continue;
        }
        const float shown = std::clamp((seconds - l.age) / kFadeSeconds, 0.0f, 1.0f);
        if (auto* label = object->GetComponent<engine::UiText>()) label->color.a = shown;
        if (auto* back = object->GetComponent<engine::UiImage>()) back->color.a = kBackAlpha * shown;
    }
    std::erase_if(_lines, [&](const Line& l) { return l.age >= seconds || !l.object.Get(); });
}

std::string ItemPhrase(std::string_view name, bool definite) {
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (definite) return "the " + lower;
    const bool vowel = !lower.empty() && std::string_view("aeiou").find(lower.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + lower;
}

void ShowMessage(engine::Host& host, std::string_view text) {
    host.GetLog().Line(std::string(text));
    if (MessageFeed* feed = host.FindComponent<MessageFeed>()) {
        host.Guard(*feed, "message", [&] { feed->Show(text); });
    }
}

}  // namespace Sim
